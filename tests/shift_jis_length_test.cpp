// The read limit counts UTF-8 text as Shift_JIS would take it; long segments are counted 32
// bytes at a time where the processor can, and that must agree with the count character by
// character, and turn down exactly the text that is not well-formed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/text_encodings.hpp"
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
        {"\xef\xbe\xa0", 2},  // U+FFA0, past the half-width katakana
        {"😀", 2},
        {"é", 2},
        {"\x80", 1},
        {"\xe3\x81", 2},
        {"\xc0\x80", 2},
        {"\xed\xa0\x80", 3},
        {"\xf4\x90\x80\x80", 4},
        {"\xe3\xe3\x81\xaa", 3},
        {"テスト😀です。", 14},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(shift_jis_length_portable(text.data(), text.size()), c.count) << to_hex(text);
        EXPECT_EQ(shift_jis_length(text.data(), text.size()), c.count) << to_hex(text);
    }
}

#if defined(__x86_64__) || defined(_M_X64)
bool well_formed(const std::string& text) {
    return iconv_convert("UTF-32LE", "UTF-8", text).has_value();
}

void expect_vector_count(const std::string& text) {
    const auto count = shift_jis_length_of_well_formed_avx2(text.data(), text.size());
    ASSERT_EQ(count.has_value(), well_formed(text)) << to_hex(text);
    if (count) {
        ASSERT_EQ(*count, shift_jis_length_portable(text.data(), text.size())) << to_hex(text);
    }
}

// Every sequence of three bytes that starts with a byte from c0 up, followed by a continuation,
// lying across the end of a 32-byte block and at the very end of the text.
TEST(shift_jis_length, vector_count_turns_down_exactly_the_ill_formed) {
    if (!processor_has_avx2()) GTEST_SKIP() << "no AVX2 on this processor";
    for (unsigned first = 0xc0; first <= 0xff; ++first) {
        for (unsigned second = 0; second <= 0xff; ++second) {
            for (unsigned third = 0x70; third <= 0xc0; third += 0x10) {
                const std::string sequence{static_cast<char>(first), static_cast<char>(second),
                                           static_cast<char>(third), '\x80'};
                expect_vector_count(std::string(30, 'a') + sequence + "ab");
                expect_vector_count(std::string(61, 'a') + sequence);
            }
        }
    }
}

TEST(shift_jis_length, vector_count_agrees_on_mixed_text) {
    if (!processor_has_avx2()) GTEST_SKIP() << "no AVX2 on this processor";
    const std::string pieces[] = {
        "a",    "あ",       "ｱ",   "ﾟ", "😀", "é", "\n", "。", "\xef\xbd\xa0", "\xef\xbe\xa0",
        "\x80", "\xe3\x81", "\xff"};
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const auto count = random() % 80;
        for (unsigned i = 0; i < count; ++i) {
            // Mostly well-formed text, as long segments are.
            const auto pick = random() % (round % 2 == 0 ? 10 : std::size(pieces));
            text += pieces[pick];
        }
        expect_vector_count(text);
    }
}
#endif

}  // namespace
}  // namespace porope::test
