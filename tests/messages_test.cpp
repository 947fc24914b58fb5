/*
 * Holds the program's messages and help screen to exact bytes. Shift_JIS texts are written in hex
 * and the UTF-8 one as a literal. The last two numbers of run_settings pick the ending and its
 * form, and the tests check that this ending turns up wherever a sentence speaks it.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/help_screen.hpp"
#include "frontend/messages.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

TEST(messages, abnormal_end_with_the_default_ending) {
    EXPECT_EQ(to_hex(message_text(MSG_ABNORMAL_END, {})),
              "81 9a 20 88 d9 8f ed 8f 49 97 b9 82 b5 82 bd 82 c9 82 e1 81 63 81 42 0a");
}

TEST(messages, every_ending_placeholder_speaks_the_setting_and_the_hint_says_porope) {
    // Ending 6 in form 2, katakana. Its bytes 83 7e 83 83 are joined in separately below, once for
    // the message and once for the hint, while the command line after them has no ending.
    const run_settings mya_katakana{{}, {}, 6, 2};
    const std::string expected =
        hex("81 9a 20 82 bb 82 f1 82 c8 83 49 83 76 83 56 83 87 83 93 82 b5 82 e7 82 c8 82 a2") +
        hex("83 7e 83 83") + hex("81 63 81 42 0a") +
        hex("20 20 20 83 77 83 8b 83 76 82 f0 8a 6d 94 46 82 b7 82 e9 82 c6 82 a2 82 a2") +
        hex("83 7e 83 83") + hex("81 42 0a") + "   command : porope -help\n";
    EXPECT_EQ(to_hex(message_text(MSG_NO_SUCH_OPTION, mya_katakana)), to_hex(expected));
}

TEST(messages, line_counts_and_unknown_codes) {
    // Counts line feeds, so a last line without one would not be counted.
    const auto lines = [](unsigned code) {
        const auto text = message_text(code, {});
        return std::count(text.begin(), text.end(), '\n');
    };
    EXPECT_EQ(lines(MSG_HELP), 26);
    EXPECT_EQ(lines(MSG_BAD_ARGUMENT_COUNT), 3);
    EXPECT_EQ(lines(MSG_FILE_NOT_FOUND), 2);
    EXPECT_EQ(lines(MSG_NO_SUCH_OPTION), 3);
    EXPECT_EQ(lines(MSG_ABNORMAL_END), 1);
    EXPECT_EQ(lines(MSG_OUT_OF_MEMORY), 1);
    EXPECT_EQ(lines(MSG_BAD_ENDING), 2);
    // A style's fault is told with its line and reason, never by its code alone.
    EXPECT_EQ(message_text(MSG_BAD_STYLE, {}), "");
    // A code without a message gives an empty text, not an error.
    EXPECT_EQ(message_text(8, {}), "");
}

// ★ その口調は使えない + the ending + …。, then 3 spaces, the line, 行目: , the reason, the ending,
// 。
TEST(messages, a_style_fault_in_shift_jis) {
    // Ending 3 in form 1, hiragana: 82 c9 82 e1 82 f1 closes both the first line and the reason.
    // The line number 12 appears as the digits 31 32.
    const run_settings nyan{{}, {}, 3, 1};
    EXPECT_EQ(to_hex(style_fault_text(bad_style(12, style_fault::unknown_directive), nyan)),
              to_hex(hex("81 9a 20 82 bb 82 cc 8c fb 92 b2 82 cd 8e 67 82 a6 82 c8 82 a2 "
                         "82 c9 82 e1 82 f1 81 63 81 42 0a "
                         "20 20 20 31 32 8d 73 96 da 3a 20 92 6d 82 e7 82 c8 82 a2 8e 77 8e a6 "
                         "82 c9 82 e1 82 f1 81 42 0a")));
}

TEST(messages, a_style_fault_in_utf8) {
    run_settings utf8;
    utf8.encoding = text_encoding::utf8;
    EXPECT_EQ(style_fault_text(bad_style(0, style_fault::too_large), utf8),
              "★ その口調は使えないにゃ…。\n   0行目: ファイルが大きすぎるにゃ。\n");
}

TEST(help_screen, option_lines_keep_hiragana_in_brackets) {
    // Form 2 turns the sentence's own ending into katakana, 83 6a 83 83, but the 82 c9 82 e1
    // between the brackets 81 75 and 81 76 must stay hiragana.
    const auto text = help_screen_text({{}, {}, 0, 2});
    const std::string line13 =
        std::string(9, ' ') + hex("2d 6e 79 61 20 20 81 a8 20 20 8c ea 94 f6 82 f0 81 75 82 c9 "
                                  "82 e1 81 76 82 c9 82 b7 82 e9 83 6a 83 83 81 42 0a");
    EXPECT_NE(text.find(line13), std::string::npos);
}

TEST(help_screen, build_date_reads_like_the_compiler_stamp) {
    const auto date = build_date();
    // Guards the indexing below. The layout is that of __DATE__, Mmm dd yyyy: 3 + 1 + 2 + 1 + 4 =
    // 11 characters, with spaces at 3 and 6.
    ASSERT_EQ(date.size(), 11u);
    EXPECT_EQ(date[3], ' ');
    EXPECT_EQ(date[6], ' ');
    EXPECT_NE(std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(date.substr(0, 3)),
              std::string::npos);
}

}  // namespace
}  // namespace porope::test
