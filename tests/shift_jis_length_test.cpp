// The read limit counts UTF-8 text as Shift_JIS would take it. The count character by
// character is the reference; every count of well-formed text in the build must agree with it,
// and turn down exactly the text that is not well-formed (iconv tells which that is).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "converter/kernels/shift_jis_length.hpp"
#include "iconv_text.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

struct length_case {
    const char* text;
    std::size_t count;
};

TEST(shift_jis_length, counts_as_shift_jis_would_take_the_text) {
    const length_case cases[] = {
        {"", 0},
        {"a", 1},
        {"あ", 2},
        {"ｱ", 1},
        {"ﾟ", 1},
        {"\xef\xbd\xa0", 2},  // U+FF60, before the half-width katakana
        {"\xef\xbe\xa0", 2},  // U+FFA0, past them
        {"😀", 2},
        {"é", 2},
        {"\x80", 1},
        {"\xe3\x81", 2},
        {"\xc0\x80", 2},
        {"\xed\xa0\x80", 3},
        {"\xf4\x90\x80\x80", 4},
        {"\xe3\xe3\x81\xaa", 3},
        {"テスト😀です。", 14},
        {"ｱｲｳｴｵｶｷｸｹｺ。", 12},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(shift_jis_length_by_character(text.data(), text.size()), c.count) << to_hex(text);
        EXPECT_EQ(shift_jis_length(text.data(), text.size()), c.count) << to_hex(text);
    }
}

bool well_formed(const std::string& text) {
    return iconv_convert("UTF-32LE", "UTF-8", text).has_value();
}

// Each kernel turns down what is not well-formed and counts the rest as the reference does.
void expect_reference(const std::string& text) {
    const bool expected_well_formed = well_formed(text);
    const auto expected = shift_jis_length_by_character(text.data(), text.size());
    for (const auto& [name, count] : well_formed_counts()) {
        const auto counted = count(text.data(), text.size());
        ASSERT_EQ(counted.has_value(), expected_well_formed) << name << " " << to_hex(text);
        if (counted) {
            ASSERT_EQ(*counted, expected) << name << " " << to_hex(text);
        }
    }
    ASSERT_EQ(shift_jis_length(text.data(), text.size()), expected) << to_hex(text);
}

// Every pair of bytes that starts with a byte from c0 up, then a third byte of several kinds,
// and a continuation more after a 4-byte lead: so that each lead has what it needs, or not,
// and the limits of its second byte are tried. Across the end of a 32-byte block (and so of a
// word) in two places, and at the very end of the text.
TEST(shift_jis_length, every_count_turns_down_exactly_the_ill_formed) {
    for (unsigned first = 0xc0; first <= 0xff; ++first) {
        for (unsigned second = 0; second <= 0xff; ++second) {
            for (unsigned third = 0x70; third <= 0xc0; third += 0x10) {
                std::string sequence{static_cast<char>(first), static_cast<char>(second),
                                     static_cast<char>(third)};
                if (first >= 0xf0) sequence += '\x80';
                expect_reference(std::string(30, 'a') + sequence + "ab");
                expect_reference(std::string(31, 'a') + sequence + "ab");
                expect_reference(std::string(61, 'a') + sequence);
            }
        }
    }
}

// Mostly well-formed text, as long segments are, short and long (past the many words after
// which a count adds up its bytes), with half-width katakana and the leads that limit the byte
// after them.
TEST(shift_jis_length, every_count_agrees_on_mixed_text) {
    const std::string pieces[] = {"a",
                                  "あ",
                                  "ｱ",
                                  "ﾟ",
                                  "😀",
                                  "é",
                                  "\n",
                                  "。",
                                  "！",
                                  "\xef\xbd\xa0",
                                  "\xef\xbe\xa0",
                                  "\xe0\xa0\x80",
                                  "\xed\x9f\xbf",
                                  "\xf4\x8f\xbf\xbf",
                                  "\x80",
                                  "\xe3\x81",
                                  "\xff"};
    constexpr std::size_t well_formed_pieces = 14;
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const auto count = round % 10 == 0 ? 2000 + random() % 2000 : random() % 80;
        const bool only_well_formed = round % 2 == 0 || round % 10 == 0;
        for (unsigned i = 0; i < count; ++i) {
            const auto pick =
                random() % (only_well_formed ? well_formed_pieces : std::size(pieces));
            text += pieces[pick];
        }
        expect_reference(text);
    }
}

}  // namespace
}  // namespace porope::test
