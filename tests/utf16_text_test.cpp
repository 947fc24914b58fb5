/*
 * Checks how UTF-16 text is spelled in UTF-8, above all when half of a surrogate pair stands
 * alone. Such a half is kept as the three bytes its own value gives, d83d as ed a0 bd, so the
 * conversion itself reports no error. The refusal comes one step later, when custom_ending finds
 * that those bytes are not UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/utf16_text.hpp"
#include "porope/porope.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

struct utf16_case {
    const char* name;
    std::u16string text;
    std::string utf8;
};

// GoogleTest prints the parameter of a failed case through this operator, which gives the name
// instead of the raw strings.
std::ostream& operator<<(std::ostream& os, const utf16_case& c) {
    return os << c.name;
}

class utf16_texts : public ::testing::TestWithParam<utf16_case> {};

TEST_P(utf16_texts, are_spelled_in_utf8) {
    const auto& c = GetParam();
    EXPECT_EQ(to_hex(utf8_from_utf16(c.text)), to_hex(c.utf8));
}

INSTANTIATE_TEST_SUITE_P(
    table, utf16_texts,
    ::testing::Values(utf16_case{"ascii", u"-e", "-e"}, utf16_case{"empty", u"", ""},
                      utf16_case{"kana", u"だワン", "だワン"},
                      utf16_case{"latin_and_half_width", u"é¥ﾆｬ", "é¥ﾆｬ"},
                      utf16_case{"surrogate_pair", u"にゃ🐱", "にゃ🐱"},
                      utf16_case{"lone_high", std::u16string{u'a', char16_t{0xd83d}, u'b'},
                                 hex("61 ed a0 bd 62")},
                      utf16_case{"high_at_end", std::u16string{char16_t{0xd83d}}, hex("ed a0 bd")},
                      utf16_case{"lone_low", std::u16string{char16_t{0xdc31}, u'a'},
                                 hex("ed b0 b1 61")}),
    [](const auto& info) { return std::string(info.param.name); });

// What Windows lets through as a lone surrogate is refused as an ending, not replaced.
TEST(utf16_texts, a_lone_surrogate_is_no_usable_ending) {
    try {
        const custom_ending ending(utf8_from_utf16(std::u16string{u'a', char16_t{0xdc31}}));
        // Reached only if the constructor accepted the text, so the accepted bytes are shown.
        FAIL() << to_hex(ending.text());
    } catch (const bad_ending& e) {
        EXPECT_EQ(e.fault(), ending_fault::not_utf8);
    }
}

}  // namespace
}  // namespace porope::test
