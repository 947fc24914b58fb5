// The UTF-8 mode as a user runs it: -u and -utf8 switch the text, every message and the help
// screen to UTF-8, -s and -sjis back to Shift_JIS, the later word winning; a message shown
// during the walk speaks the encoding chosen to its left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process_checks.hpp"
#include "process_runner.hpp"
#include "target_platform.hpp"
#include "test_bytes.hpp"
#include "utf8_messages.hpp"

namespace porope::test {
namespace {

namespace fs = std::filesystem;

const std::string desu_sjis = hex("82 c5 82 b7 81 42");  // です。 in Shift_JIS
const std::string nya_sjis = hex("82 c9 82 e1 81 42");   // にゃ。 in Shift_JIS

// The first two lines are given as bytes because this source is UTF-8. The command line after them
// is ASCII, which is the same in both encodings.
const std::string no_such_option_sjis =
    hex("81 9a 20 82 bb 82 f1 82 c8 83 49 83 76 83 56 83 87 83 93 82 b5 82 e7 82 c8 82 a2 82 c9 82 "
        "e1 81 63 81 42 0a 20 20 20 83 77 83 8b 83 76 82 f0 8a 6d 94 46 82 b7 82 e9 82 c6 82 a2 82 "
        "a2 82 c9 82 e1 81 42 0a") +
    "   command : porope -help\n";

// out is the whole text expected on the program's output, messages included: the case with the
// abnormal end expects the converted part directly followed by the message.
struct utf8_command_case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
};

std::ostream& operator<<(std::ostream& os, const utf8_command_case& c) {
    return os << c.name;
}

class utf8_commands : public ::testing::TestWithParam<utf8_command_case> {};

TEST_P(utf8_commands, print_exactly) {
    const auto& c = GetParam();
    expect_run(run_with(c.args, c.input), c.out);
}

// An unknown word is reported with the settings read so far, so -u -x answers in UTF-8 and -x -u
// in Shift_JIS. A missing input file is noticed only after the walk, which is why -k and -u still
// count when they follow -i missing. Words match whole and in their exact case, so -U, -utf and
// -utf-8 are unknown. For the limits, 8142 kana count 16284 and pass, while 16285 half-width
// katakana do not.
INSTANTIATE_TEST_SUITE_P(
    encodings, utf8_commands,
    ::testing::Values(
        utf8_command_case{"u", {"-u"}, "テスト😀です。\n", "テスト😀にゃ。\n"},
        utf8_command_case{"utf8", {"-utf8", "-nyan", "-k"}, "本当なのです？", "本当ニャン？"},
        utf8_command_case{"later_word_wins", {"-u", "-s"}, desu_sjis, nya_sjis},
        utf8_command_case{"sjis_then_u", {"-sjis", "-u"}, "です。", "にゃ。"},
        utf8_command_case{"shift_jis_by_default", {}, desu_sjis, nya_sjis},
        utf8_command_case{"shift_jis_marks_pass_in_utf8", {"-u"}, desu_sjis, desu_sjis},
        utf8_command_case{"invalid_bytes_pass",
                          {"-u"},
                          hex("ff fe 80 e3 81 e3 80 82 c0 af"),
                          hex("ff fe 80 e3 81") + "にゃ。" + hex("c0 af")},
        utf8_command_case{"wave_dash", {"-u", "-myah"}, "みゃ〜。〜", "みゃ～。〜"},
        utf8_command_case{"unknown_option_in_utf8", {"-u", "-x"}, "", no_such_option("にゃ")},
        utf8_command_case{"unknown_option_before_u", {"-x", "-u"}, "", no_such_option_sjis},
        utf8_command_case{"upper_case_u", {"-U"}, "", no_such_option_sjis},
        utf8_command_case{"utf_dash_8", {"-u", "-utf-8"}, "", no_such_option("にゃ")},
        utf8_command_case{"utf", {"-u", "-k", "-utf"}, "", no_such_option("ニャ")},
        utf8_command_case{
            "missing_name_in_utf8", {"-u", "-mya", "-o"}, "", bad_argument_count("みゃ")},
        utf8_command_case{
            "missing_input_in_utf8", {"-i", "missing", "-k", "-u"}, "", file_not_found("ニャ")},
        utf8_command_case{"abnormal_end_in_utf8",
                          {"-u"},
                          "です。" + repeat("あ", 8142) + "。です。",
                          "にゃ。" + abnormal_end("にゃ")},
        utf8_command_case{"halfwidth_limit", {"-u"}, repeat("ｱ", 16285), abnormal_end("にゃ")},
        utf8_command_case{"kana_limit_then_end", {"-u"}, repeat("あ", 8142), repeat("あ", 8142)},
        utf8_command_case{"long_chain", {"-u"}, repeat("な", 8141) + "。", "にゃ。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The help screens in UTF-8 are golden files too, with the build date masked.
TEST(utf8_help, matches_the_golden_files) {
    // Help is shown as soon as its word is reached: the -s after -help comes too late to change
    // the encoding, whereas the -sjis before -h takes effect.
    const struct {
        std::vector<std::string> args;
        const char* golden;
    } cases[] = {
        {{"-u", "-h"}, "help_default.utf8.txt"},
        {{"-utf8", "-help", "-s"}, "help_default.utf8.txt"},
        {{"-myah", "-u", "-k", "-help"}, "help_myah_katakana.utf8.txt"},
        {{"-u", "-sjis", "-h"}, "help_default.txt"},
    };
    for (const auto& c : cases) {
        const auto r = run_with(c.args, "");
        EXPECT_EQ(masked(r.out), masked(golden(c.golden))) << c.golden;
        EXPECT_EQ(r.status, 0);
    }
}

TEST(utf8_files, input_file_to_output_file) {
    const temp_dir dir;
    write_file(dir / "in", "そうかしら？\nですよね。\n");
    expect_run(run_with({"-u", "-i", "in", "-o", "out"}, "", dir.path()), "");
    // The input was written with bare line feeds. The output file has its line ends translated on
    // Windows just as the console output has, hence as_written.
    EXPECT_EQ(read_file(dir / "out"), as_written("そうかにゃ？\nにゃ。\n"));
}

TEST(utf8_files, same_file_is_converted_in_place) {
    const temp_dir dir;
    // A line takes 20 bytes, so the file holds a million. If the program emptied or overwrote the
    // file before it had read the input to its end, lines would be missing from the result.
    write_file(dir / "notes", repeat("メモです。😀\n", 50000));
    expect_run(run_with({"-u", "-i", "notes", "-o", "notes"}, "", dir.path()), "");
    EXPECT_EQ(read_file(dir / "notes"), as_written(repeat("メモにゃ。😀\n", 50000)));
}

TEST(utf8_files, abnormal_end_keeps_what_was_written) {
    const temp_dir dir;
    // The 9000 emoji count two each, 18000 in all, and so exceed the read limit, while the segment
    // ending in ！ before them is complete and is converted.
    write_file(dir / "in", "です！" + repeat("😀", 9000));
    // Even with -o the message goes to the program's own output, so the output file holds
    // converted text alone.
    expect_run(run_with({"-u", "-i", "in", "-o", "out", "-nyo"}, "", dir.path()),
               abnormal_end("にょ"));
    // The expected text has no line feed, so it is the same on Windows and needs no as_written.
    EXPECT_EQ(read_file(dir / "out"), "にょ！");
}

}  // namespace
}  // namespace porope::test
