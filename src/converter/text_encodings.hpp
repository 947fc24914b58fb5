// What the converter needs to know of an encoding: its tables, the size of a mark, which
// segments pass unchanged, and how the read limit counts a segment. Both encodings count it as
// it would be in Shift_JIS, so the limits mean the same text in either.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_tables.hpp"
#include "porope/porope.hpp"

namespace porope {

// A byte is read only while the segment holds at most read_limit; so a segment with its mark
// may hold one more.
inline constexpr std::size_t read_limit = 16284;
inline constexpr std::size_t longest_segment = read_limit + 1;
// The most characters (code points) an ending of the user's own may have.
inline constexpr std::size_t longest_custom_ending = 16;

struct shift_jis_text {
    static constexpr text_encoding encoding = text_encoding::shift_jis;
    static constexpr const auto& rules = ending_rules;
    static constexpr const auto& marks = terminators;
    static constexpr const auto& endings = ending_options;
    static constexpr std::size_t mark_size = 2;
    // A segment counts its bytes, so these are byte counts too.
    static constexpr std::size_t longest_fitting = longest_segment;
    static constexpr std::size_t longest_unfinished = read_limit;
    static constexpr std::size_t segment_buffer_size = 16384;
    // Bytes in front of the mark in the shortest segment that does not pass unchanged.
    static constexpr std::size_t shortest_rewritten_text = 2;
    // The last bytes of a text that tell which old endings it may end in: three, as the byte
    // before the last is nearly always the lead byte of a kana, so the third one tells ます from
    // ざます and する from である, the commonest near misses in prose.
    static constexpr std::size_t row_index_depth = 3;
    // The places among them, counted from the end, that a text's candidates are looked up by:
    // the last byte of each of the last two characters. The lead byte between them, 82 or 83
    // for nearly every kana, tells next to nothing, and the candidates are confirmed by a
    // compare anyway.
    static constexpr std::array<std::size_t, 2> row_index_places{0, 2};
    // The longest ending of the user's own, in characters of at most two bytes.
    static constexpr std::size_t longest_ending = 2 * longest_custom_ending;

    static terminator_scan fastest_scan() { return fastest_terminator_scan(); }
    static bool passes_unchanged(const char*, std::size_t size) { return size <= 3; }
    // The text in front of a mark of any size: a character of one byte at most.
    static bool text_passes_unchanged(const char*, std::size_t size) { return size <= 1; }
    static constexpr std::string_view ideographic_space{"\x81\x40"};
    static bool fits(const char*, std::size_t size) { return size <= longest_segment; }
    static bool fits_unfinished(const char*, std::size_t size) { return size <= read_limit; }
};

// Text of one byte or one half-width katakana (U+FF61 to U+FF9F) in front of a 3-byte mark.
// Runs of short sentences hold segments of five and six bytes in no order a predictor could
// learn, so the size is weighed only once the first byte is EF, as in few other texts.
inline bool is_short_utf8_segment(const char* segment, std::size_t size) {
    if (size <= 4) return true;
    if (static_cast<unsigned char>(segment[0]) != 0xef) [[likely]] {
        return false;
    }
    const auto second = static_cast<unsigned char>(segment[1]);
    const auto third = static_cast<unsigned char>(segment[2]);
    return size == 6 && ((second == 0xbd && third >= 0xa1 && third <= 0xbf) ||
                         (second == 0xbe && third >= 0x80 && third <= 0x9f));
}

struct utf8_text {
    static constexpr text_encoding encoding = text_encoding::utf8;
    static constexpr const auto& rules = utf8_ending_rules;
    static constexpr const auto& marks = utf8_terminators;
    static constexpr const auto& endings = utf8_ending_options;
    static constexpr std::size_t mark_size = 3;
    // A character takes at most three bytes for each byte it counts (half-width katakana), so
    // this is the most bytes a segment within the limit can hold, with its mark or without.
    static constexpr std::size_t longest_fitting = 3 * read_limit;
    static constexpr std::size_t longest_unfinished = longest_fitting;
    static constexpr std::size_t segment_buffer_size = 3 * longest_segment;
    static constexpr std::size_t shortest_rewritten_text = 2;
    // Two kana: the one before the last tells the same near misses apart.
    static constexpr std::size_t row_index_depth = 6;
    // The last byte of each, as in Shift_JIS; the bytes before them (e3 and 81 to 83 in kana)
    // tell little.
    static constexpr std::array<std::size_t, 2> row_index_places{0, 3};
    // The longest ending of the user's own, in characters of at most four bytes.
    static constexpr std::size_t longest_ending = 4 * longest_custom_ending;

    static terminator_scan fastest_scan() { return fastest_utf8_mark_scan(); }
    static bool passes_unchanged(const char* segment, std::size_t size) {
        return is_short_utf8_segment(segment, size);
    }
    // The text in front of a mark of any size: one byte, or one half-width katakana.
    static bool text_passes_unchanged(const char* text, std::size_t size) {
        return size <= 1 || (size == 3 && is_short_utf8_segment(text, size + 3));
    }
    static constexpr std::string_view ideographic_space{"\xe3\x80\x80"};
    // The count is never more than the byte length, so only long segments need it.
    static bool fits(const char* segment, std::size_t size) {
        return size <= longest_segment || shift_jis_length(segment, size) <= longest_segment;
    }
    static bool fits_unfinished(const char* segment, std::size_t size) {
        return size <= read_limit || shift_jis_length(segment, size) <= read_limit;
    }
};

// The ending in use, as the text is written: row ending_choice, column ending_form.
constexpr std::string_view current_ending(text_encoding encoding, int ending_choice,
                                          int ending_form) {
    const auto& table = encoding == text_encoding::utf8 ? utf8_ending_options : ending_options;
    return table.at(static_cast<std::size_t>(ending_choice))
        .at(static_cast<std::size_t>(ending_form));
}

static_assert(shift_jis_text::longest_fitting <= shift_jis_text::segment_buffer_size);
static_assert(utf8_text::longest_fitting <= utf8_text::segment_buffer_size);

}  // namespace porope
