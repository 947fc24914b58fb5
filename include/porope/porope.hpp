// Converting Shift_JIS text inside another program, byte for byte as the porope command does:
// the chain of sentence endings in front of each terminating mark (… 。 ！ 」 ？) becomes the
// chosen cat-like ending. Nothing is decoded; the text goes in and comes out as raw bytes.
#pragma once

#include <iosfwd>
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
// most 16284 bytes, so a segment that grows past that without a mark is segment_too_long.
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

// The ending the settings put in front of each mark, as Shift_JIS bytes.
std::string_view ending_text(const conversion_settings& settings);

}  // namespace porope
