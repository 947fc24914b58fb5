// Converting Japanese text inside another program, byte for byte as the porope command does:
// the chain of sentence endings in front of each terminating mark (… 。 ！ 」 ？) becomes the
// chosen cat-like ending. The text is Shift_JIS (code page 932) by default or UTF-8; nothing is
// decoded, the text goes in and comes out as raw bytes.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace porope {

// The eight endings, in the order of the command's options -nya, -nyah, ... -myah.
enum class cat_ending { nya, nyah, nyano, nyan, nyu, nyo, mya, myah };

enum class kana { hiragana = 1, katakana = 2 };

// How the text, the marks and the endings are written. UTF-8 text is matched on whole
// characters; bytes that are not well-formed UTF-8 pass through unchanged.
enum class text_encoding { shift_jis, utf8 };

// Why an ending of the user's own cannot be used.
enum class ending_fault {
    not_utf8,         // the text is not well-formed UTF-8
    too_long,         // more than 16 characters (code points)
    control,          // a control character: U+0000 to U+001F or U+007F to U+009F
    not_in_encoding,  // a character that the text's encoding cannot write (Shift_JIS lacks emoji)
};

class bad_ending : public std::invalid_argument {
  public:
    bad_ending(ending_fault fault, const std::string& what)
        : std::invalid_argument(what), fault_(fault) {}
    ending_fault fault() const noexcept { return fault_; }

  private:
    ending_fault fault_;
};

// An ending of the user's own, given as UTF-8 text whatever the text's encoding: 0 to 16
// characters, none of them a control. The empty ending strips the old endings and puts nothing
// in their place. It is checked once, when it is made, and holds its spelling in both encodings
// and both forms; with katakana its hiragana (ぁ to ゖ, ゝ, ゞ) are written as katakana and every
// other character as it is. Shift_JIS writes each character as code page 932 does.
class custom_ending {
  public:
    // Throws bad_ending (not_utf8, too_long or control).
    custom_ending(std::string_view utf8_text);  // NOLINT(google-explicit-constructor)
    custom_ending(const char* utf8_text) : custom_ending(std::string_view(utf8_text)) {}  // NOLINT
    custom_ending(const std::string& utf8_text)  // NOLINT(google-explicit-constructor)
        : custom_ending(std::string_view(utf8_text)) {}

    // The text as it was given.
    const std::string& text() const noexcept { return spelled_[0]; }
    // Whether every character has a form in encoding, as written in form; std::out_of_range
    // for a value outside the enumerators.
    bool writable(text_encoding encoding, kana form) const;
    // The ending as written in encoding and form; throws bad_ending (not_in_encoding) when a
    // character has no form there, and std::out_of_range for a value outside the enumerators.
    std::string_view written(text_encoding encoding, kana form) const;

  private:
    // UTF-8 hiragana, UTF-8 katakana, Shift_JIS hiragana, Shift_JIS katakana; a Shift_JIS
    // spelling that cannot be written is empty and marked in writable_.
    std::string spelled_[4];
    bool writable_[4] = {true, true, true, true};
};

// Why a style's text cannot be used. The order is that of the checks a line goes through.
enum class style_fault {
    too_large,          // the text is over 256 KiB (line 0)
    not_utf8,           // a line is not well-formed UTF-8
    control,            // a control character, a CR not followed by LF among them
    unknown_directive,  // the first word of a line is no directive (case counts)
    missing_field,      // a directive lacks a field it needs
    extra_field,        // a directive has more fields than it takes
    bad_name,           // a name of more than 40 characters, or holding a tab
    bad_text,           // an old or new text of 0 or more than 16 characters
    bad_ending,         // an ending the command's -e would refuse (too long)
    bad_mark,           // a mark that is not one character
    too_many_marks,     // more than 16 marks
    repeated,           // a second name, ending, line-end, ending-for of one mark, or mark
    unknown_mark,       // ending-for a mark the style does not have, or line-end without one
    mark_in_old,        // an old text that holds one of the style's marks
    not_in_shift_jis,   // a text, or a one-byte mark, that Shift_JIS text cannot use
};

// The reason for a fault as a short phrase: in English, and in Japanese (UTF-8) as the command
// and the web page show it.
std::string_view english_reason(style_fault fault) noexcept;
std::string_view japanese_reason(style_fault fault) noexcept;

class bad_style : public std::invalid_argument {
  public:
    bad_style(std::size_t line, style_fault fault);
    // The line the fault is on, counted from 1; 0 for the text as a whole.
    std::size_t line() const noexcept { return line_; }
    style_fault fault() const noexcept { return fault_; }
    std::string_view reason() const noexcept { return english_reason(fault_); }

  private:
    std::size_t line_;
    style_fault fault_;
};

struct built_in_style_name {
    std::string_view id;    // as -f and style::built_in take it: cat, samurai, ...
    std::string_view name;  // the display name of its name line (UTF-8)
};

// A voice of the user's own: which old endings go in front of a mark and what replaces them,
// which marks end a sentence and which ending goes in front of each, as a text in the style
// format (porope-style(5)). It is parsed and checked once, when it is made, and compiled then
// into the converter's tables for both encodings; copies share them, so a style is cheap to copy,
// immutable and safe to use from many threads at once. The built-in table is the style cat.
class style {
  public:
    // Throws bad_style for the fault on the earliest line.
    explicit style(std::string_view utf8_text);
    // A style that comes with porope; std::invalid_argument for an unknown id.
    static style built_in(std::string_view id);
    static const std::vector<built_in_style_name>& built_in_styles() noexcept;

    // The text it was made from, and the display name of its name line (empty without one).
    const std::string& text() const noexcept;
    const std::string& name() const noexcept;
    // Whether the style has an ending line of its own, or one for any mark.
    bool has_endings() const noexcept;

    // The fault on the lowest line that keeps the style from converting text in encoding,
    // with its endings in form (none in UTF-8); with ending_wins the style's ending lines are
    // not used, so not looked at. std::out_of_range for a value outside the enumerators.
    std::optional<bad_style> unusable(text_encoding encoding, kana form,
                                      bool ending_wins = false) const;

    struct tables;
    const tables& compiled() const noexcept { return *tables_; }

  private:
    explicit style(std::shared_ptr<const tables> compiled);
    std::shared_ptr<const tables> tables_;
};

// A value outside the enumerators makes the functions below throw std::out_of_range; they
// throw std::bad_alloc when memory runs out. custom, when it holds an ending, is written in
// place of ending (which is then not looked at); a custom ending the encoding cannot write
// makes every function below throw bad_ending before anything is converted. The settings hold
// a string when custom is set, so they are no longer a literal type: a constexpr
// conversion_settings of an older version of this header no longer compiles, while settings
// made at run time compile and behave as before.
struct conversion_settings {
    cat_ending ending = cat_ending::nya;
    kana form = kana::hiragana;
    text_encoding encoding = text_encoding::shift_jis;
    std::optional<custom_ending> custom{};
    // A style's rows and marks in place of the built-in ones, and its ending lines in place of
    // ending (or custom), unless ending_over_style says that ending (or custom) goes in front of
    // every mark. A style that cannot convert text in encoding and form makes every function
    // below throw its bad_style before anything is converted, as a custom ending does.
    std::optional<porope::style> style{};
    bool ending_over_style = false;
};

// Every end but normal is abnormal: the text converted before the fault has been written and
// the rest of the input has not. A byte is read only while the unfinished segment holds at
// most 16284 bytes (counted as Shift_JIS bytes in either encoding), so a segment that grows
// past that without a mark is segment_too_long.
enum class conversion_end { normal, segment_too_long, read_failed, write_failed };

struct converted_text {
    std::string text;
    conversion_end end;
};

// Converts a text held in memory.
converted_text convert(std::string_view input, const conversion_settings& settings = {});

// One change that a conversion made: the input's bytes [start, end) stand as text in the result.
struct text_edit {
    std::size_t start;
    std::size_t end;
    std::string text;
};

// A conversion and the changes it made. A rewritten segment gives one edit: its stripped chain
// of old endings, or the empty range in front of its mark when nothing is stripped, becomes the
// replacement and the ending (a replacement that the chain starts with, as そうか of そうかしら,
// stays out of the edit); a 00 byte that is dropped is an edit of its own with an empty text,
// unless it lies inside a stripped chain, whose edit takes it. The edits are in input order
// and do not overlap (empty ones may touch), so the input with each edit applied in turn is
// text. On segment_too_long the conversion ends in front of the segment that outgrew the limit:
// the input's first rest bytes with the edits applied are text, and the input from rest on is
// not converted, so a caller that keeps that part as it is has the input converted up to that
// segment.
struct converted_edits {
    std::string text;  // what convert gives
    std::vector<text_edit> edits;
    conversion_end end;
    std::size_t rest;  // where the part not converted starts: the input's size on a normal end
};

// Converts a text held in memory and tells where it changed it. The edits come from the
// converter itself, so they stay right when an ending holds a mark of its own.
converted_edits convert_edits(std::string_view input, const conversion_settings& settings = {});

// Reads input to its end and writes the converted text to output, which is flushed. Open file
// streams in binary mode so that no line end is translated. A stream that has already failed
// gives read_failed or write_failed; exceptions the streams are set to throw pass through.
conversion_end convert(std::istream& input, std::ostream& output,
                       const conversion_settings& settings = {});

// The ending the settings put in front of each mark, in the settings' encoding and form: a
// built-in one from the library's tables, a custom one from the settings themselves, so the view
// stays valid as long as the settings hold that ending and are not changed.
std::string_view ending_text(const conversion_settings& settings);
// Settings about to be destroyed can give only a built-in ending, whose text is the library's
// for good: with a custom ending this throws std::logic_error rather than return a view that
// would dangle at once.
std::string_view ending_text(conversion_settings&& settings);

// Memory of the caller's that a conversion writes the converted bytes into directly, such as a
// string or a binding's own buffer, so that the result is written once, where it is kept.
struct memory_block {
    char* data;
    std::size_t size;
};

class output_memory {
  public:
    virtual ~output_memory() = default;
    // Returns memory of at least size bytes (size > kept) whose first kept bytes are those the
    // previous block returned held. It may move. It is asked for little more than the text
    // needs at the time, so memory that moves when it grows should give more, such as twice
    // what it had, or the whole expected size at once. An exception it throws passes to the
    // caller.
    virtual memory_block grow(std::size_t kept, std::size_t size) = 0;
};

// Asks the system to back the block with large pages, where it has them on request (Linux's
// 2 MiB pages): writing a large result takes a page fault for every 4 KiB otherwise, which costs
// more than converting them. For memory of the caller's that a large conversion is about to
// fill; it does nothing for a block under 8 MiB, and where it is refused the pages stay as
// they are.
void advise_large_pages(char* data, std::size_t size);

struct converted_size {
    std::size_t size;  // the converted bytes are the first size bytes of the last block given
    conversion_end end;
};

// Converts a text held in memory into output; a conversion that writes nothing may not ask it
// for memory at all.
converted_size convert(std::string_view input, output_memory& output,
                       const conversion_settings& settings = {});

// Converts a text that comes in blocks of any size, such as a file read piece by piece: every
// call hands back all it can, only the unfinished segment waits for the next block. Any split
// of the input gives the bytes that one call of convert gives. Memory stays bounded.
class converter {
  public:
    explicit converter(const conversion_settings& settings = {});
    ~converter();
    converter(converter&&) noexcept;
    converter& operator=(converter&&) noexcept;
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    // Converts the next block and appends to output what can be written. segment_too_long
    // means a segment outgrew the read limit: what came before it has been appended and the
    // converter takes no more input, so every later call gives segment_too_long again.
    conversion_end feed(std::string_view block, std::string& output);
    // Writes what can be written to the start of output.
    converted_size feed(std::string_view block, output_memory& output);

    // The end of the input: appends the unfinished segment. Afterwards the converter takes no
    // more input; feed or finish then throws std::logic_error.
    conversion_end finish(std::string& output);
    converted_size finish(output_memory& output);

  private:
    struct state;
    std::unique_ptr<state> state_;
};

}  // namespace porope
