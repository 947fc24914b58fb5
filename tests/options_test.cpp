/*
 * Runs parse_options over a table of command lines and compares everything it leaves behind: the
 * return value, each setting and the exact text it writes. Each row gives the arguments without
 * the program's name, which the test body puts in front before the call. The expected settings
 * serve twice, as the values to compare and as the source of the ending that the expected message
 * speaks. A row that stops therefore also fixes which options had taken effect by then.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "captured_file.hpp"
#include "frontend/messages.hpp"
#include "frontend/options.hpp"

namespace porope::test {
namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
struct options_case {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    // The value parse_options must return: true when the run can start, false when a message ends
    // it, be it the help or an error.
    bool goes_on;
    // Empty means that nothing at all may be written, which the test checks too.
    std::optional<unsigned> message;  // the code shown when it stops
    run_settings settings;            // the settings after the walk (when stopping: to the left)
};

// GoogleTest prints the parameter of a failing case; with this it shows the row's name instead of
// a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const options_case& c) {
    return os << c.name;
}

// Settings with a built-in ending. A name left out stays an empty optional, which differs from a
// name given as an empty string: -i "" must yield the latter.
run_settings with(int choice, int form, std::optional<std::string> in = {},
                  std::optional<std::string> out = {}) {
    return {std::move(in), std::move(out), choice, form};
}

// Settings with the user's own ending. Choice and form stay beside it: -nyo followed by -e keeps
// choice 5 under the custom text, and the custom text is what counts as long as it is there.
run_settings with_custom(int choice, int form, const char* custom,
                         text_encoding encoding = text_encoding::shift_jis) {
    return {{}, {}, choice, form, encoding, custom_ending(custom)};
}

// Turns the ending in force into a string that can be compared and printed. The prefix keeps an
// empty custom ending, "custom ", apart from having none, "built in".
std::string custom_text(const run_settings& settings) {
    return settings.custom ? "custom " + settings.custom->text() : "built in";
}

class options_cases : public ::testing::TestWithParam<options_case> {};

TEST_P(options_cases, walk_the_arguments) {
    const auto& c = GetParam();
    std::vector<const char*> args{"porope"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    run_settings settings;
    captured_file messages;
    // EXPECT rather than ASSERT, so that a wrong return value still lets the settings and the
    // message be compared, which tells more about where the walk went astray.
    EXPECT_EQ(parse_options(args, settings, messages.get()), c.goes_on);
    EXPECT_EQ(settings.input_name, c.settings.input_name);
    EXPECT_EQ(settings.output_name, c.settings.output_name);
    EXPECT_EQ(settings.ending_choice, c.settings.ending_choice);
    EXPECT_EQ(settings.ending_form, c.settings.ending_form);
    EXPECT_EQ(settings.encoding, c.settings.encoding);
    EXPECT_EQ(custom_text(settings), custom_text(c.settings));
    // Built from the expected settings, not from the parsed ones, so a wrong ending in the message
    // can't hide behind the same mistake in settings.
    const auto expected = c.message ? message_text(*c.message, c.settings) : std::string();
    // The whole captured text must match, so a second message after the first fails as well: with
    // -h -k -x only the help may appear, and in the form set before it.
    EXPECT_EQ(messages.text(), expected);
}

// The rows go from endings and file names to stops and custom endings. Later options win over
// earlier ones of their kind, and -k changes the form whether it stands before or after the
// ending. Whether a custom ending can be written is judged with the final encoding: the cat fails
// in Shift_JIS but passes when -u follows it. When it fails, the last writable ending speaks the
// message, as with ぺこ before the cat. The too_long text has 17 characters, one more than the
// longest ending, so the message falls back to -mya.
INSTANTIATE_TEST_SUITE_P(
    parse_options, options_cases,
    ::testing::Values(
        options_case{"no_arguments", {}, true, {}, with(0, 1)},
        options_case{"nya", {"-nya"}, true, {}, with(0, 1)},
        options_case{"nyah", {"-nyah"}, true, {}, with(1, 1)},
        options_case{"nyano", {"-nyano"}, true, {}, with(2, 1)},
        options_case{"nyan", {"-nyan"}, true, {}, with(3, 1)},
        options_case{"nyu", {"-nyu"}, true, {}, with(4, 1)},
        options_case{"nyo", {"-nyo"}, true, {}, with(5, 1)},
        options_case{"mya", {"-mya"}, true, {}, with(6, 1)},
        options_case{"myah", {"-myah"}, true, {}, with(7, 1)},
        options_case{"katakana", {"-k"}, true, {}, with(0, 2)},
        options_case{"nyo_then_k", {"-nyo", "-k"}, true, {}, with(5, 2)},
        options_case{"k_then_nyo", {"-k", "-nyo"}, true, {}, with(5, 2)},
        options_case{"last_ending_wins", {"-mya", "-nyu"}, true, {}, with(4, 1)},
        options_case{"files", {"-i", "a", "-o", "b"}, true, {}, with(0, 1, "a", "b")},
        options_case{"second_names_win",
                     {"-i", "a", "-i", "b", "-o", "c", "-o", "d"},
                     true,
                     {},
                     with(0, 1, "b", "d")},
        options_case{
            "names_taken_whole", {"-i", "-h", "-o", "-x"}, true, {}, with(0, 1, "-h", "-x")},
        options_case{"empty_name", {"-i", ""}, true, {}, with(0, 1, "")},
        options_case{"plain_and_empty_ignored", {"file.txt", "", "-nyan"}, true, {}, with(3, 1)},
        options_case{"help", {"-h"}, false, MSG_HELP, with(0, 1)},
        options_case{"long_help", {"-help"}, false, MSG_HELP, with(0, 1)},
        options_case{
            "help_speaks_as_set_before", {"-myah", "-k", "-help"}, false, MSG_HELP, with(7, 2)},
        options_case{"nothing_after_help_is_read", {"-h", "-k", "-x"}, false, MSG_HELP, with(0, 1)},
        options_case{"help_before_missing_file",
                     {"-i", "missing", "-h"},
                     false,
                     MSG_HELP,
                     with(0, 1, "missing")},
        options_case{"input_without_name", {"-i"}, false, MSG_BAD_ARGUMENT_COUNT, with(0, 1)},
        options_case{"output_without_name",
                     {"-nyu", "-i", "a", "-o"},
                     false,
                     MSG_BAD_ARGUMENT_COUNT,
                     with(4, 1, "a")},
        options_case{"unknown_option", {"-k", "-x", "-h"}, false, MSG_NO_SUCH_OPTION, with(0, 2)},
        options_case{"prefix_is_no_option", {"-ny"}, false, MSG_NO_SUCH_OPTION, with(0, 1)},
        options_case{"longer_is_no_option", {"-nyaa"}, false, MSG_NO_SUCH_OPTION, with(0, 1)},
        options_case{"case_matters", {"-NYA"}, false, MSG_NO_SUCH_OPTION, with(0, 1)},
        options_case{"upper_help", {"-HELP"}, false, MSG_NO_SUCH_OPTION, with(0, 1)},
        options_case{"lone_hyphen", {"-mya", "-"}, false, MSG_NO_SUCH_OPTION, with(6, 1)},
        options_case{"double_hyphen_help", {"--help"}, false, MSG_NO_SUCH_OPTION, with(0, 1)},
        // The settings keep the last ending the encoding can write, built in or custom.
        options_case{"custom", {"-nyo", "-e", "ぺこ"}, true, {}, with_custom(5, 1, "ぺこ")},
        options_case{"built_in_after_custom", {"-e", "ぺこ", "-nyo"}, true, {}, with(5, 1)},
        options_case{
            "long_custom_word", {"-k", "-ending", "ぺこ"}, true, {}, with_custom(0, 2, "ぺこ")},
        options_case{"custom_text_missing",
                     {"-e", "ぺこ", "-e"},
                     false,
                     MSG_BAD_ARGUMENT_COUNT,
                     with_custom(0, 1, "ぺこ")},
        options_case{"unwritable_gives_way",
                     {"-e", "ぺこ", "-e", "🐱"},
                     false,
                     MSG_BAD_ENDING,
                     with_custom(0, 1, "ぺこ")},
        options_case{"unwritable_before_utf8",
                     {"-e", "ぺこ", "-e", "🐱", "-u"},
                     true,
                     {},
                     with_custom(0, 1, "🐱", text_encoding::utf8)},
        options_case{
            "too_long", {"-mya", "-e", "0123456789abcdefg"}, false, MSG_BAD_ENDING, with(6, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace porope::test
