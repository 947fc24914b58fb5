// The style format: good texts and what they hold, bad texts and the line and fault told.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "converter/style/style_definition.hpp"
#include "converter/style/style_reasons.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

using namespace std::string_literals;

struct fault_case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A std::string and not a pointer, so that a text can hold a zero byte.
    std::string text;
    // Counted from 1; 0 means the text as a whole, as when it is too large.
    std::size_t line;
    style_fault fault;
};

// googletest prints a parameter with this; the name is enough, and the texts hold bytes that are
// not printable.
std::ostream& operator<<(std::ostream& os, const fault_case& c) {
    return os << c.name;
}

class style_faults : public ::testing::TestWithParam<fault_case> {};

TEST_P(style_faults, are_told_with_their_line) {
    const auto& c = GetParam();
    try {
        parse_style(c.text);
        // FAIL returns from the test and throws nothing, so the handler below does not see it. An
        // exception of another type is reported by googletest as a failure.
        FAIL() << "no fault";
    } catch (const bad_style& fault) {
        EXPECT_EQ(fault.line(), c.line);
        EXPECT_EQ(fault.fault(), c.fault) << fault.what();
        EXPECT_EQ(fault.reason(), english_reason(c.fault));
    }
}

// One character over the limit of 16 for old texts, new texts and endings. It is 51 bytes in
// UTF-8, and the 48 bytes of sixteen such characters pass, so characters are what is counted.
const std::string seventeen = "あいうえおかきくけこさしすせそたち";
// One over the 40 that a name may have.
const std::string forty_one(41, 'a');

std::string marks(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "mark " + std::string(1, char('A' + i)) + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    format, style_faults,
    ::testing::Values(
        fault_case{"too_large", std::string(256 * 1024 + 1, '#'), 0, style_fault::too_large},
        fault_case{"too_large_with_a_fault_early", "nonsense\n" + std::string(256 * 1024, '#'), 0,
                   style_fault::too_large},
        fault_case{"not_utf8", "strip ね\nstrip \xff\n", 2, style_fault::not_utf8},
        fault_case{"not_utf8_in_a_comment", "# \xe3\x81\n", 1, style_fault::not_utf8},
        fault_case{"cut_character_at_the_end", "strip ね\n\xe3\x81", 2, style_fault::not_utf8},
        fault_case{"overlong", "strip \xc0\xae\n", 1, style_fault::not_utf8},
        fault_case{"surrogate", "strip \xed\xa0\x80\n", 1, style_fault::not_utf8},
        fault_case{"shift_jis_text", "strip \x82\xcb\n", 1, style_fault::not_utf8},
        fault_case{"lone_cr", "strip ね\rstrip よ\n", 1, style_fault::control},
        fault_case{"cr_at_the_end", "strip ね\n\nstrip よ\r", 3, style_fault::control},
        fault_case{"cr_in_a_comment", "# a\rb\n", 1, style_fault::control},
        fault_case{"zero_byte", "strip ね\nstrip a\0b\n"s, 2, style_fault::control},
        fault_case{"delete", "ending a\x7f\n", 1, style_fault::control},
        fault_case{"c1_control", "strip a\xc2\x85\n", 1, style_fault::control},
        fault_case{"form_feed_before_the_word", "\fstrip a\n", 1, style_fault::control},
        fault_case{"not_utf8_before_control", "\x01\xff\n", 1, style_fault::not_utf8},
        fault_case{"unknown", "strip ね\nremove よ\n", 2, style_fault::unknown_directive},
        fault_case{"case_counts", "Strip ね\n", 1, style_fault::unknown_directive},
        fault_case{"full_width_space_is_no_blank", "strip\u3000ね\n", 1,
                   style_fault::unknown_directive},
        fault_case{"comment_after_a_directive", "strip ね # よ\n", 1, style_fault::extra_field},
        fault_case{"hash_inside_a_word", "st#rip ね\n", 1, style_fault::unknown_directive},
        fault_case{"strip_alone", "strip\n", 1, style_fault::missing_field},
        fault_case{"replace_one_field", "replace だ\n", 1, style_fault::missing_field},
        fault_case{"final_alone", "final \t \n", 1, style_fault::missing_field},
        fault_case{"mark_alone", "mark\n", 1, style_fault::missing_field},
        fault_case{"ending_for_alone", "ending-for\n", 1, style_fault::missing_field},
        fault_case{"name_alone", "name  \n", 1, style_fault::missing_field},
        fault_case{"strip_two", "strip だ よ\n", 1, style_fault::extra_field},
        fault_case{"replace_three", "replace だ や で\n", 1, style_fault::extra_field},
        fault_case{"final_three", "final だ や で\n", 1, style_fault::extra_field},
        fault_case{"ending_two", "ending だ よ\n", 1, style_fault::extra_field},
        fault_case{"ending_for_three", "ending-for ？ だ よ\n", 1, style_fault::extra_field},
        fault_case{"mark_two", "mark ！ ？\n", 1, style_fault::extra_field},
        fault_case{"line_end_one", "line-end 。\n", 1, style_fault::extra_field},
        fault_case{"name_too_long", "name " + forty_one + "\n", 1, style_fault::bad_name},
        fault_case{"name_with_a_tab", "name お\t嬢様\n", 1, style_fault::bad_name},
        fault_case{"old_too_long", "strip " + seventeen + "\n", 1, style_fault::bad_text},
        fault_case{"new_too_long", "replace だ " + seventeen + "\n", 1, style_fault::bad_text},
        fault_case{"final_new_too_long", "final だ " + seventeen + "\n", 1, style_fault::bad_text},
        fault_case{"ending_too_long", "ending " + seventeen + "\n", 1, style_fault::bad_ending},
        fault_case{"ending_for_too_long", "ending-for ？ " + seventeen + "\n", 1,
                   style_fault::bad_ending},
        fault_case{"mark_of_two", "mark ！？\n", 1, style_fault::bad_mark},
        fault_case{"seventeen_marks", marks(17), 17, style_fault::too_many_marks},
        fault_case{"second_name", "name a\nname b\n", 2, style_fault::repeated},
        fault_case{"second_ending", "ending\nending です\n", 2, style_fault::repeated},
        fault_case{"second_line_end", "line-end\nline-end\n", 2, style_fault::repeated},
        fault_case{"second_mark", "mark 。\nmark ！\nmark 。\n", 3, style_fault::repeated},
        fault_case{"second_ending_for", "ending-for ？ a\nending-for ！ b\nending-for ？\n", 3,
                   style_fault::repeated},
        fault_case{"second_ending_for_line_end",
                   "ending-for line-end a\nline-end\nending-for line-end b\n", 3,
                   style_fault::repeated},
        fault_case{"ending_for_no_mark", "ending-for ？ a\nmark 。\n", 1,
                   style_fault::unknown_mark},
        fault_case{"ending_for_default_mark_missing", "ending-for ~ a\n", 1,
                   style_fault::unknown_mark},
        fault_case{"ending_for_line_end_without_it", "strip ね\nending-for line-end よ\n", 2,
                   style_fault::unknown_mark},
        fault_case{"ending_for_line_end_with_marks_only", "mark 。\nending-for line-end\n", 2,
                   style_fault::unknown_mark},
        fault_case{"ending_for_word", "ending-for mark\n", 1, style_fault::unknown_mark},
        fault_case{"old_holds_a_default_mark", "strip ね\nstrip よ。\n", 2,
                   style_fault::mark_in_old},
        fault_case{"old_holds_a_later_mark", "replace a!b c\nmark !\n", 1,
                   style_fault::mark_in_old},
        fault_case{"final_old_is_a_mark", "mark ね\nfinal ね\n", 2, style_fault::mark_in_old},
        fault_case{"wave_dash_mark_and_tilde", "mark 〜\nstrip にゃ～\n", 2,
                   style_fault::mark_in_old},
        fault_case{"tilde_mark_and_wave_dash", "mark ～\nstrip にゃ〜\n", 2,
                   style_fault::mark_in_old},
        fault_case{"earliest_line_wins", "strip よ。\nnonsense\n", 1, style_fault::mark_in_old},
        fault_case{"earliest_line_wins_over_a_late_check", "nonsense\nending-for ？ a\nmark 。\n",
                   1, style_fault::unknown_directive},
        fault_case{"earliest_of_the_late_checks", "mark 。\nstrip a。\nending-for ？\n", 2,
                   style_fault::mark_in_old},
        fault_case{"faulty_mark_line_still_means_own_marks", "strip ね？\nmark ！！\n", 2,
                   style_fault::bad_mark},
        fault_case{"line_after_a_bom", "\xef\xbb\xbfnonsense\n", 1, style_fault::unknown_directive},
        fault_case{"bom_inside_is_text", "strip ね\n\xef\xbb\xbfstrip よ\n", 2,
                   style_fault::unknown_directive},
        fault_case{"crlf_counts_lines", "strip ね\r\n\r\nnonsense\r\n", 3,
                   style_fault::unknown_directive}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(style_format, a_text_without_directives_has_the_five_marks) {
    // Nothing, a bare line feed, comments and blanks, and a byte order mark alone all have to read
    // as the same empty style.
    for (const auto& text : {""s, "\n"s, "# only a comment\n\n  \t\n"s, "\xef\xbb\xbf"s}) {
        const auto style = parse_style(text);
        EXPECT_EQ(style.name, "");
        EXPECT_TRUE(style.rows.empty());
        // An assertion that stops the test, because the loop below indexes five marks.
        ASSERT_EQ(style.marks.size(), 5u);
        const std::vector<std::string> expected{"…", "。", "！", "」", "？"};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(style.marks[i].text, expected[i]);
            EXPECT_EQ(style.marks[i].line, 0u);
        }
        EXPECT_FALSE(style.line_end);
        EXPECT_FALSE(style.ending);
        // One slot for each of the five marks and a last one for line-end, which is there even
        // when the style has no line-end.
        EXPECT_EQ(style.ending_for.size(), 6u);
        for (const auto& ending : style.ending_for) EXPECT_FALSE(ending);
    }
}

TEST(style_format, reads_rows_in_file_order) {
    // Tabs, doubled blanks, a \r\n and blanks at a line's start or end all separate or surround
    // fields without becoming part of them.
    const auto style = parse_style(
        "# お嬢様の口調\n"
        "name  お嬢様 の 口調 \t\n"
        "\tfinal ます ますわ\r\n"
        "final  ません\n"
        "replace\tそうかしら そうか\n"
        "strip ね\n"
        "strip ね\n");
    // The name is the rest of its line: the blanks inside stay, those around it go.
    EXPECT_EQ(style.name, "お嬢様 の 口調");
    ASSERT_EQ(style.rows.size(), 5u);
    // Lines start at 3 because the comment and the name take the first two. The same strip row
    // twice is kept twice, where a second equal mark would be a fault.
    const std::vector<style_row> expected{{row_kind::final, "ます", "ますわ", 3},
                                          {row_kind::final, "ません", "", 4},
                                          {row_kind::replace, "そうかしら", "そうか", 5},
                                          {row_kind::strip, "ね", "", 6},
                                          {row_kind::strip, "ね", "", 7}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(style.rows[i].kind, expected[i].kind) << i;
        EXPECT_EQ(style.rows[i].old_text, expected[i].old_text) << i;
        EXPECT_EQ(style.rows[i].new_text, expected[i].new_text) << i;
        EXPECT_EQ(style.rows[i].line, expected[i].line) << i;
    }
    EXPECT_EQ(style.marks.size(), 5u);
}

TEST(style_format, reads_marks_and_endings) {
    const auto style = parse_style(
        "ending-for ？ ですの\n"
        "mark 。\n"
        "ending ですわ\n"
        "mark ？\n"
        "line-end\n"
        "ending-for line-end\n"
        "mark 〜\n"
        "mark ～\n"
        "strip ね\n");
    ASSERT_EQ(style.marks.size(), 4u);
    EXPECT_EQ(style.marks[0].text, "。");
    EXPECT_EQ(style.marks[0].line, 2u);
    EXPECT_EQ(style.marks[1].text, "？");
    // The two tildes count as two different marks, though for a mark inside an old text either one
    // stands for the other.
    EXPECT_EQ(style.marks[2].text, "〜");
    EXPECT_EQ(style.marks[3].text, "～");
    // line_end holds the line of the directive, not a flag.
    EXPECT_EQ(style.line_end, std::optional<std::size_t>(5));
    ASSERT_TRUE(style.ending);
    EXPECT_EQ(style.ending->ending.text(), "ですわ");
    EXPECT_EQ(style.ending->line, 3u);
    // Slots follow the order of the mark lines, not of the ending-for lines: ？ is the second mark,
    // so its ending is in slot 1, and line-end has slot 4 after the four marks.
    ASSERT_EQ(style.ending_for.size(), 5u);
    EXPECT_FALSE(style.ending_for[0]);
    ASSERT_TRUE(style.ending_for[1]);
    EXPECT_EQ(style.ending_for[1]->ending.text(), "ですの");
    EXPECT_EQ(style.ending_for[1]->line, 1u);
    EXPECT_FALSE(style.ending_for[2]);
    EXPECT_FALSE(style.ending_for[3]);
    // Set but empty: an ending-for without text means no ending there, which differs from an unset
    // slot, where the general ending applies.
    ASSERT_TRUE(style.ending_for[4]);
    EXPECT_EQ(style.ending_for[4]->ending.text(), "");
}

TEST(style_format, limits_are_inclusive) {
    const std::string sixteen = "あいうえおかきくけこさしすせそた";
    // Every limit is met exactly in one text: a name of 40, old text, new text and ending of 16
    // characters each, and 16 marks.
    const auto style = parse_style("name " + std::string(40, 'n') + "\nreplace " + sixteen + " " +
                                   sixteen + "\nending " + sixteen + "\n" + [] {
                                       std::string text;
                                       // Marks A to P; none of them occurs in the old text, which
                                       // would be a fault.
                                       for (char c = 'A'; c < 'A' + 16; ++c) {
                                           text += "mark " + std::string(1, c) + "\n";
                                       }
                                       return text;
                                   }());
    EXPECT_EQ(style.name.size(), 40u);
    EXPECT_EQ(style.rows[0].new_text, sixteen);
    EXPECT_EQ(style.marks.size(), 16u);
    // "strip ね" with its line feed is 10 bytes, so the comment line fills the text to exactly 256
    // KiB, and one byte more would be too large.
    const std::string largest = "strip ね\n" + std::string(256 * 1024 - 10, '#');
    EXPECT_EQ(parse_style(largest).rows.size(), 1u);
}

// The five default marks stay away once line-end is given, so an old text may hold 。 here, which
// is a fault in a style with the default marks.
TEST(style_format, line_end_alone_has_no_marks) {
    const auto style = parse_style("line-end\nending-for line-end だよ\nstrip 。\n");
    EXPECT_TRUE(style.marks.empty());
    // With no marks the slot for line-end is the first and only one.
    ASSERT_EQ(style.ending_for.size(), 1u);
    EXPECT_EQ(style.ending_for[0]->ending.text(), "だよ");
    EXPECT_EQ(style.rows[0].old_text, "。");
}

TEST(style_format, the_last_line_needs_no_line_feed) {
    const auto style = parse_style("strip ね\nstrip よ");
    ASSERT_EQ(style.rows.size(), 2u);
    EXPECT_EQ(style.rows[1].line, 2u);
}

TEST(style_faults, each_has_both_reasons) {
    // Runs up to not_in_shift_jis, so a fault added after it would go unchecked until this bound
    // is moved.
    for (int f = 0; f <= static_cast<int>(style_fault::not_in_shift_jis); ++f) {
        const auto fault = static_cast<style_fault>(f);
        EXPECT_FALSE(english_reason(fault).empty());
        EXPECT_FALSE(japanese_reason(fault).empty());
        EXPECT_FALSE(shift_jis_reason(fault).empty());
    }
    EXPECT_EQ(japanese_reason(style_fault::unknown_directive), "知らない指示");
    // The same six characters as in the line above, two bytes each, written as escapes because
    // this source is UTF-8.
    EXPECT_EQ(shift_jis_reason(style_fault::unknown_directive),
              "\x92\x6d\x82\xe7\x82\xc8\x82\xa2\x8e\x77\x8e\xa6");
    EXPECT_STREQ(bad_style(3, style_fault::unknown_directive).what(),
                 "porope: unusable style: line 3: unknown directive");
    EXPECT_STREQ(bad_style(0, style_fault::too_large).what(),
                 "porope: unusable style: text over 256 KiB");
}

}  // namespace
}  // namespace porope
