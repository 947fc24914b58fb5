// The UTF-8 strings are spelled at compile time from the Shift_JIS ones through a small table of
// characters; the C library's decoder of code page 932 must read every one the same way.
#include <gtest/gtest.h>

#include <string>

#include "converter/text_encodings.hpp"
#include "frontend/help_screen.hpp"
#include "frontend/messages.hpp"
#include "iconv_text.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

std::string decoded(std::string_view shift_jis) {
    return cp932_to_utf8(shift_jis).value_or("(not decoded)");
}

// ～ written as 〜, as input methods outside Windows type it.
std::string with_wave_dash(std::string text) {
    const std::string tilde = "\xef\xbd\x9e";
    for (auto at = text.find(tilde); at != std::string::npos; at = text.find(tilde, at)) {
        text.replace(at, tilde.size(), "\xe3\x80\x9c");
    }
    return text;
}

TEST(utf8_tables, rules_are_the_decoded_rows_with_a_wave_dash_twin_after_each_tilde_row) {
    std::size_t utf8_row = 0;
    for (const auto& rule : ending_rules) {
        const auto old_ending = decoded(rule.old_ending);
        const auto replacement = decoded(rule.replacement);
        ASSERT_LT(utf8_row, utf8_rule_count);
        EXPECT_EQ(to_hex(utf8_ending_rules[utf8_row].old_ending), to_hex(old_ending));
        EXPECT_EQ(to_hex(utf8_ending_rules[utf8_row].replacement), to_hex(replacement));
        ++utf8_row;
        if (with_wave_dash(old_ending) != old_ending) {
            EXPECT_EQ(to_hex(utf8_ending_rules[utf8_row].old_ending),
                      to_hex(with_wave_dash(old_ending)));
            EXPECT_EQ(utf8_ending_rules[utf8_row].replacement, replacement);
            ++utf8_row;
        }
    }
    EXPECT_EQ(utf8_row, utf8_rule_count);
}

TEST(utf8_tables, marks_are_the_decoded_terminators) {
    const char* const expected[] = {"e2 80 a6", "e3 80 82", "ef bc 81", "e3 80 8d", "ef bc 9f"};
    for (std::size_t row = 0; row < terminator_count; ++row) {
        EXPECT_EQ(to_hex(utf8_terminators[row]), to_hex(decoded(terminators[row])));
        EXPECT_EQ(to_hex(utf8_terminators[row]), expected[row]);
    }
}

TEST(utf8_tables, endings_are_the_decoded_cells_with_the_fullwidth_tilde) {
    for (std::size_t row = 0; row < option_count; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            EXPECT_EQ(to_hex(utf8_ending_options[row][column]),
                      to_hex(decoded(ending_options[row][column])))
                << row << " " << column;
        }
    }
    EXPECT_EQ(to_hex(current_ending(text_encoding::utf8, 7, 2)), "e3 83 9f e3 83 a3 ef bd 9e");
}

// Every message and the help screen, for every ending: the UTF-8 text is the decoded Shift_JIS.
TEST(utf8_messages, are_the_decoded_shift_jis_messages) {
    for (int choice = 0; choice < static_cast<int>(option_count); ++choice) {
        for (int form : {hiragana_form, katakana_form}) {
            run_settings settings{{}, {}, choice, form};
            for (unsigned code = MSG_HELP; code <= MSG_BAD_ENDING; ++code) {
                settings.encoding = text_encoding::shift_jis;
                const auto shift_jis = message_text(code, settings);
                settings.encoding = text_encoding::utf8;
                EXPECT_EQ(message_text(code, settings), decoded(shift_jis))
                    << "code " << code << " ending " << choice << " form " << form;
            }
        }
    }
}

// An ending of one's own speaks the same text in both encodings.
TEST(utf8_messages, speak_with_a_custom_ending_in_both_encodings) {
    for (int form : {hiragana_form, katakana_form}) {
        run_settings settings{{}, {}, 0, form};
        settings.custom = custom_ending("だワン〜");
        for (unsigned code = MSG_HELP; code <= MSG_BAD_ENDING; ++code) {
            settings.encoding = text_encoding::shift_jis;
            const auto shift_jis = message_text(code, settings);
            settings.encoding = text_encoding::utf8;
            const auto utf8 = message_text(code, settings);
            // The wave dash is written as 81 60 in Shift_JIS, which decodes to ～.
            std::string expected = utf8;
            for (std::size_t at; (at = expected.find("〜")) != std::string::npos;) {
                expected.replace(at, std::string("〜").size(), "～");
            }
            EXPECT_EQ(expected, decoded(shift_jis)) << "code " << code << " form " << form;
            EXPECT_NE(utf8.find(form == katakana_form ? "ダワン〜" : "だワン〜"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace porope::test
