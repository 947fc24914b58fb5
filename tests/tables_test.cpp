/*
 * Checks the tables behind the conversion: the lookup of an ending by row and column, the
 * stability of text that has already been converted, and the stripping rules in front of the
 * marks. The last two go through convert rather than reading the tables, so they also depend on
 * the order in which rows are tried.
 */
#include <gtest/gtest.h>

#include "converter/tables/dialect_tables.hpp"
#include "memory_streams.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

TEST(current_ending, picks_row_and_column) {
    EXPECT_EQ(to_hex(current_ending(0, 1)), "82 c9 82 e1");
    EXPECT_EQ(to_hex(current_ending(7, 2)), "83 7e 83 83 81 60");
    EXPECT_EQ(to_hex(current_ending(2, 2)), "83 6a 83 83 83 6d");
}

// Every ending but ニャノ is itself stripped, so converting converted text again changes nothing.
TEST(ending_options, convert_again_to_themselves_except_katakana_nyano) {
    for (int choice = 0; choice < static_cast<int>(option_count); ++choice) {
        for (int form : {hiragana_form, katakana_form}) {
            const auto once = convert(hex("82 c5 82 b7 81 42"), choice, form).output;
            const auto twice = convert(once, choice, form).output;
            if (choice == 2 && form == katakana_form) {
                EXPECT_NE(twice, once);
            } else {
                EXPECT_EQ(to_hex(twice), to_hex(once)) << choice << " " << form;
            }
        }
    }
}

TEST(ending_rules, every_old_ending_is_stripped_in_front_of_every_mark) {
    for (std::size_t row = 0; row + 1 < rule_count; ++row) {
        for (auto mark : terminators) {
            // No rule strips the x, so it must come through, and it keeps the text in front of the
            // ending from being empty.
            std::string input(1, 'x');
            input.append(ending_rules[row].old_ending).append(mark);
            std::string expected(1, 'x');
            // A rule can put text back, as そうかしら leaves そうか, and the new ending follows that text.
            expected.append(ending_rules[row].replacement).append(hex("82 c9 82 e1")).append(mark);
            EXPECT_EQ(to_hex(convert(input).output), to_hex(expected)) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace porope::test
