// Converting Japanese text inside another program, byte for byte as the porope command does:
// the chain of sentence endings in front of each terminating mark (… 。 ！ 」 ？) becomes the
// chosen cat-like ending. The text is Shift_JIS (code page 932) by default or UTF-8; nothing is
// decoded, the text goes in and comes out as raw bytes.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace porope {

// The eight endings, in the order of the command's options -nya, -nyah, ... -myah.
enum class cat_ending { nya, nyah, nyano, nyan, nyu, nyo, mya, myah };

enum class kana { hiragana = 1, katakana = 2 };

// How the text, the marks and the endings are written. UTF-8 text is matched on whole
// characters; bytes that are not well-formed UTF-8 pass through unchanged.
enum class text_encoding { shift_jis, utf8 };

// A value outside the enumerators makes the functions below throw std::out_of_range; they
// throw std::bad_alloc when memory runs out.
struct conversion_settings {
    cat_ending ending = cat_ending::nya;
    kana form = kana::hiragana;
    text_encoding encoding = text_encoding::shift_jis;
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

// Reads input to its end and writes the converted text to output, which is flushed. Open file
// streams in binary mode so that no line end is translated. A stream that has already failed
// gives read_failed or write_failed; exceptions the streams are set to throw pass through.
conversion_end convert(std::istream& input, std::ostream& output,
                       const conversion_settings& settings = {});

// The ending the settings put in front of each mark, in the settings' encoding.
std::string_view ending_text(const conversion_settings& settings);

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
