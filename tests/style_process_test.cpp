// Styles on the command line: -f and -style take a built-in style by its id or a file, read
// when the walk reaches them; a style's fault is told with its line and reason, what Shift_JIS
// cannot write at the end of the walk, and ending options win over a style's ending lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "iconv_text.hpp"
#include "process_checks.hpp"
#include "process_runner.hpp"
#include "target_platform.hpp"
#include "test_bytes.hpp"
#include "utf8_messages.hpp"

namespace porope::test {
namespace {

// Two sentences end in different marks, so a style's ending-for ！ shows up apart from its plain
// ending. The last line has no mark and no newline, and every conversion below leaves また as it is.
const std::string sentences = "本当なのです。\n雨です！\nまた";

// The result for a style that strips both です and なの: with でござる it is 本当でござる。, 雨でござる！ and また. Cases
// whose style strips less, or treats the marks differently, spell their output out instead.
// emoji.style, for one, takes only です and leaves 本当なの.
std::string converted(const std::string& ending) {
    return "本当" + ending + "。\n雨" + ending + "！\nまた";
}

enum class text { shift_jis, utf8 };
constexpr auto sjis = text::shift_jis;
constexpr auto utf8 = text::utf8;

// The expectations are written in UTF-8; Shift_JIS is what iconv(3) makes of them.
std::string in(text encoding, const std::string& utf8_text) {
    // UTF-8 passes through untouched. Text for a Shift_JIS case must be writable there for value()
    // to have something to give, so the case that prints 🐱 is a utf8 one.
    return encoding == text::utf8 ? utf8_text : utf8_to_cp932(utf8_text).value();
}

// The style files of the cases, in the directory the program runs in.
const std::vector<std::pair<std::string, std::string>> style_files{
    {"gozaru.style", "name 侍\nending でござる\nstrip です\nstrip なの\n"},
    {"question.style", "ending-for ！ ですぞ\nstrip です\nstrip なの\n"},
    {"cat", "ending ぺこ\nstrip です\nstrip なの\n"},
    {"crlf.style", "\xef\xbb\xbfname 窓\r\nending だワン\r\nstrip です\r\nstrip なの\r\n"},
    {"unknown.style", "# 三行目が違う\nstrip です\nremove なの\nending 🐱\n"},
    {"long_name.style", "name " + std::string(41, 'n') + "\n"},
    {"no_mark.style", "mark 。\nending-for ？ ですの\n"},
    {"emoji.style", "strip です\nending 🐱\n"},
    {"emoji_row.style", "strip ね\nreplace です 🐶す\nending 🐱\n"},
    {"emoji_ending_for.style", "ending-for ！ 🐶\nstrip です\n"},
    {"large.style", std::string(256 * 1024 + 1, '#')},
    {"empty.style", ""},
};

// One directory serves all tests of a suite, which holds as long as their runs only read from it.
// Tests that make an output file use a directory of their own. Some cases count on a name being
// absent, so neither missing nor missing.style may be added to the table.
class styles_on_the_command_line : public ::testing::Test {
  protected:
    // googletest calls this once for each suite, and each instantiation of style_runs is a suite
    // of its own, so the directory is built anew for each of them.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<temp_dir>();
        for (const auto& [name, bytes] : style_files) write_file(*dir_ / name, bytes);
        // A directory can't come from the table of file contents. The case named directory passes
        // it to -f and expects the same message as for a file that isn't there.
        std::filesystem::create_directory(*dir_ / "folder.style");
    }
    static void TearDownTestSuite() { dir_.reset(); }
    // Valid only between SetUpTestSuite and TearDownTestSuite; outside them dir_ is null.
    static const std::filesystem::path& dir() { return dir_->path(); }

  private:
    static std::unique_ptr<temp_dir> dir_;
};
std::unique_ptr<temp_dir> styles_on_the_command_line::dir_;

// One run of the program. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores and must be unique within its instantiation.
struct style_case {
    const char* name;
    // This doesn't choose the program's encoding; args must do that, so each utf8 case carries -u.
    // A sjis case may carry it too, when a later -s undoes it or a fault ends the walk before it
    // is read.
    text encoding;  // of the input and of what is written
    std::vector<std::string> args;
    std::string out;  // for sentences as input
};

// Lets googletest print a case by its name in failure reports instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const style_case& c) {
    return os << c.name;
}

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class style_runs : public styles_on_the_command_line,
                   public ::testing::WithParamInterface<style_case> {};

TEST_P(style_runs, print_exactly) {
    const auto& c = GetParam();
    // Runs in the fixture's directory, so the bare file names in args are found there. Input and
    // expectation go through the same encoding.
    expect_run(run_with(c.args, in(c.encoding, sentences), dir()), in(c.encoding, c.out));
}

// An ending option wins on either side of -f, even -nya, which names the default. A later style
// replaces the earlier one entirely: question.style has no ending line, so after gozaru.style 本当
// takes にゃ again and not でござる, while ！ takes ですぞ. An empty file strips nothing, so なのです stays and
// にゃ follows it. The bare word cat means the built-in style although a file cat lies in the
// directory; ./cat reaches the file and its ぺこ.
INSTANTIATE_TEST_SUITE_P(
    conversions, style_runs,
    ::testing::Values(
        style_case{"cat", sjis, {"-f", "cat"}, converted("にゃ")},
        style_case{"cat_utf8", utf8, {"-u", "-style", "cat"}, converted("にゃ")},
        style_case{"cat_with_an_ending", sjis, {"-f", "cat", "-nyan", "-k"}, converted("ニャン")},
        style_case{"file", sjis, {"-f", "gozaru.style"}, converted("でござる")},
        style_case{"file_utf8", utf8, {"-style", "gozaru.style", "-u"}, converted("でござる")},
        style_case{
            "file_katakana", utf8, {"-u", "-k", "-f", "gozaru.style"}, converted("デゴザル")},
        style_case{"crlf_and_bom", sjis, {"-f", "crlf.style"}, converted("だワン")},
        style_case{
            "ending_option_after", sjis, {"-f", "gozaru.style", "-nyan"}, converted("にゃん")},
        style_case{
            "ending_option_before", sjis, {"-nyan", "-f", "gozaru.style"}, converted("にゃん")},
        style_case{
            "default_ending_option_wins", sjis, {"-nya", "-f", "gozaru.style"}, converted("にゃ")},
        style_case{"custom_ending_wins",
                   utf8,
                   {"-e", "ぺこ", "-u", "-f", "gozaru.style"},
                   converted("ぺこ")},
        style_case{"ending_option_over_an_ending_for",
                   sjis,
                   {"-f", "question.style", "-mya"},
                   "本当みゃ。\n雨みゃ！\nまた"},
        style_case{
            "ending_for_its_mark", sjis, {"-f", "question.style"}, "本当にゃ。\n雨ですぞ！\nまた"},
        style_case{"later_style_replaces_whole",
                   sjis,
                   {"-f", "gozaru.style", "-f", "question.style"},
                   "本当にゃ。\n雨ですぞ！\nまた"},
        style_case{"built_in_before_a_file_of_its_name", sjis, {"-f", "cat"}, converted("にゃ")},
        style_case{"file_called_like_a_built_in", sjis, {"-f", "./cat"}, converted("ぺこ")},
        style_case{"empty_file_is_a_style",
                   sjis,
                   {"-f", "empty.style"},
                   "本当なのですにゃ。\n雨ですにゃ！\nまた"},
        style_case{"unwritable_ending_in_utf8",
                   utf8,
                   {"-f", "emoji.style", "-u"},
                   "本当なの🐱。\n雨🐱！\nまた"},
        style_case{"unwritable_ending_overridden",
                   sjis,
                   {"-f", "emoji.style", "-nyan"},
                   "本当なのにゃん。\n雨にゃん！\nまた"},
        style_case{"unwritable_ending_for_overridden",
                   sjis,
                   {"-nyu", "-f", "emoji_ending_for.style"},
                   "本当なのにゅ。\n雨にゅ！\nまた"}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string unknown_directive = "知らない指示";
const std::string not_in_shift_jis = "Shift_JIS では使えない";

INSTANTIATE_TEST_SUITE_P(
    messages, style_runs,
    ::testing::Values(
        style_case{"style_last", sjis, {"-nyan", "-f"}, bad_argument_count("にゃん")},
        style_case{"long_word_last", utf8, {"-u", "-style"}, bad_argument_count("にゃ")},
        style_case{"style_last_speaks_with_the_style",
                   sjis,
                   {"-f", "gozaru.style", "-f"},
                   bad_argument_count("でござる")},
        style_case{"missing_file", sjis, {"-f", "missing.style"}, file_not_found("にゃ")},
        style_case{"missing_file_after_a_style",
                   utf8,
                   {"-u", "-f", "gozaru.style", "-f", "missing"},
                   file_not_found("でござる")},
        style_case{"directory", sjis, {"-mya", "-f", "folder.style"}, file_not_found("みゃ")},
        style_case{"missing_stops_the_walk", sjis, {"-f", "missing", "-h"}, file_not_found("にゃ")},
        style_case{"fault_with_its_line",
                   sjis,
                   {"-f", "unknown.style"},
                   bad_style("にゃ", "3", unknown_directive)},
        style_case{"fault_in_utf8",
                   utf8,
                   {"-u", "-k", "-f", "unknown.style"},
                   bad_style("ニャ", "3", unknown_directive)},
        style_case{"fault_speaks_with_the_style_it_replaces",
                   utf8,
                   {"-u", "-f", "gozaru.style", "-f", "unknown.style"},
                   bad_style("でござる", "3", unknown_directive)},
        style_case{"fault_speaks_with_an_ending_option",
                   sjis,
                   {"-f", "gozaru.style", "-nyo", "-f", "unknown.style"},
                   bad_style("にょ", "3", unknown_directive)},
        style_case{"fault_stops_the_walk",
                   sjis,
                   {"-f", "unknown.style", "-h"},
                   bad_style("にゃ", "3", unknown_directive)},
        style_case{"fault_before_unread_options",
                   sjis,
                   {"-f", "unknown.style", "-x", "-u"},
                   bad_style("にゃ", "3", unknown_directive)},
        style_case{"name_too_long",
                   sjis,
                   {"-f", "long_name.style"},
                   bad_style("にゃ", "1", "名前が長すぎるかタブがある")},
        style_case{"no_such_mark",
                   utf8,
                   {"-u", "-f", "no_mark.style"},
                   bad_style("にゃ", "2", "その記号は口調にない")},
        style_case{"too_large",
                   sjis,
                   {"-f", "large.style"},
                   bad_style("にゃ", "0", "ファイルが大きすぎる")},
        style_case{"unwritable_ending",
                   sjis,
                   {"-f", "emoji.style"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"unwritable_after_utf8",
                   sjis,
                   {"-u", "-f", "emoji.style", "-s"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"unwritable_at_the_lowest_line",
                   sjis,
                   {"-f", "emoji_row.style"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"unwritable_row_whatever_the_ending",
                   sjis,
                   {"-f", "emoji_row.style", "-nyan"},
                   bad_style("にゃん", "2", not_in_shift_jis)},
        style_case{"unwritable_speaks_with_the_style_it_replaced",
                   sjis,
                   {"-f", "gozaru.style", "-f", "emoji.style"},
                   bad_style("でござる", "2", not_in_shift_jis)},
        style_case{"unwritable_in_place_of_help",
                   sjis,
                   {"-f", "emoji.style", "-h"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"unwritable_in_place_of_no_such_option",
                   sjis,
                   {"-f", "emoji.style", "-x"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"unwritable_in_place_of_argument_count",
                   sjis,
                   {"-f", "emoji.style", "-i"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"unwritable_in_place_of_missing_input",
                   sjis,
                   {"-f", "emoji.style", "-i", "missing"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"unwritable_before_a_faulty_one",
                   sjis,
                   {"-f", "emoji.style", "-f", "unknown.style"},
                   bad_style("にゃ", "2", not_in_shift_jis)},
        style_case{"ending_told_first", sjis, {"-f", "emoji.style", "-e", "🐈"}, bad_ending("にゃ")},
        style_case{"ending_refused_before_the_style",
                   sjis,
                   {"-e", "🐈", "-f", "gozaru.style"},
                   bad_ending("にゃ")},
        style_case{"ending_refused_after_the_style",
                   sjis,
                   {"-f", "gozaru.style", "-e", "🐈"},
                   bad_ending("でござる")},
        style_case{"ending_refused_between_styles",
                   sjis,
                   {"-f", "gozaru.style", "-e", "🐈", "-f", "crlf.style"},
                   bad_ending("でござる")},
        style_case{"ending_refused_after_a_usable_one",
                   sjis,
                   {"-e", "ぺこ", "-f", "gozaru.style", "-e", "🐈"},
                   bad_ending("ぺこ")},
        style_case{"ending_text_refused_at_its_option",
                   utf8,
                   {"-u", "-f", "gozaru.style", "-e", "a\nb"},
                   bad_ending("でござる")},
        style_case{"unwritable_ending_for_kept",
                   sjis,
                   {"-f", "emoji_ending_for.style"},
                   bad_style("にゃ", "1", not_in_shift_jis)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every placeholder of the help screen speaks with the ending given; the brackets keep the
// built-in endings.
std::string help_with(const std::string& screen, const std::string& ending) {
    std::string text;
    std::size_t at = 0;
    // The mark and line break are part of the search, so a にゃ followed by anything else, such as a
    // closing bracket, is left alone.
    const std::string nya = "にゃ。\n";
    // With the screen "aにゃ。\nb" the match is at 1: text becomes a, the ending, 。 and a line break,
    // then at moves past the 10 bytes matched to 11.
    for (std::size_t end; (end = screen.find(nya, at)) != std::string::npos;) {
        text += screen.substr(at, end - at) + ending + "。\n";
        at = end + nya.size();
    }
    // Adds what follows the last match; with no match at all this is the whole screen.
    return text + screen.substr(at);
}

TEST_F(styles_on_the_command_line, help_speaks_with_the_style_to_its_left) {
    const std::string screen =
        read_file(std::filesystem::path(POROPE_GOLDEN_DIR) / "help_default.utf8.txt");
    for (const text encoding : {sjis, utf8}) {
        // -nyan stands to the right of -h and must have no effect: the screen is expected with
        // でござる.
        std::vector<std::string> args{"-f", "gozaru.style", "-h", "-nyan"};
        // Put in front because -h ends the walk, and an option after it would not count.
        if (encoding == utf8) args.insert(args.begin(), "-u");
        const auto r = run_with(args, "", dir());
        EXPECT_EQ(masked(r.out), masked(as_written(in(encoding, help_with(screen, "でござる")))));
        EXPECT_EQ(r.status, 0);
    }
}

// -h ends the walk before the style is read, so its fault is never told and the default screen
// appears.
TEST_F(styles_on_the_command_line, help_before_a_faulty_style) {
    const auto r = run_with({"-h", "-f", "unknown.style"}, "", dir());
    EXPECT_EQ(masked(r.out), masked(golden("help_default.txt")));
}

// A style that cannot be used opens nothing: the output file is not made.
TEST(style_files, faulty_style_creates_no_file) {
    // The three fail at different points: on a bad line, at the check after the walk, and on
    // opening the file. -o comes first each time, so the output name is already known when the
    // style fails.
    for (const std::string style : {"unknown.style", "emoji.style", "missing.style"}) {
        // A fresh directory for each style, so a file left by one run can't be taken for the work
        // of the next.
        const temp_dir dir;
        for (const auto& [name, bytes] : style_files) write_file(dir / name, bytes);
        const auto r = run_with({"-o", "out", "-f", style}, in(sjis, sentences), dir.path());
        EXPECT_EQ(r.status, 0);
        // The message shows that the program ran and spoke, so a missing out file is not just the
        // sign of a run that did nothing.
        EXPECT_NE(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << style;
    }
    // The counterpart with a usable style and the same order of options: out is made and standard
    // output stays empty. Without it the checks above would also pass if -o never made a file.
    const temp_dir dir;
    for (const auto& [name, bytes] : style_files) write_file(dir / name, bytes);
    expect_run(run_with({"-o", "out", "-f", "gozaru.style"}, in(sjis, sentences), dir.path()), "");
    EXPECT_EQ(read_file(dir / "out"), as_written(in(sjis, converted("でござる"))));
}

}  // namespace
}  // namespace porope::test
