// The program as a user runs it: bytes in, bytes out, files in a temporary directory, and
// exit status 0 on every path. The expectations are those of a POSIX system, which as_written
// turns into the Windows ones when the tests run porope.exe.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "process_checks.hpp"
#include "process_runner.hpp"
#include "target_platform.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

namespace fs = std::filesystem;

// This is the ending expected when no option chooses another. It stands in the converted text and
// is also passed to the message helpers below, because the program's messages take on the chosen
// ending too.
const std::string nya = hex("82 c9 82 e1");
const std::string nya_katakana = hex("83 6a 83 83");
// The ending expected after -myah together with -k, as the unknown_option case uses it.
const std::string myah_katakana = hex("83 7e 83 83 81 60");
const std::string desu = hex("82 c5 82 b7 81 42");  // です。

// The ending goes in before the last bytes of the message, so the message must follow the options
// in force: a run with -k expects abnormal_end(nya_katakana), a plain run abnormal_end(nya).
std::string abnormal_end(const std::string& ending) {
    return hex("81 9a 20 88 d9 8f ed 8f 49 97 b9 82 b5 82 bd") + ending + hex("81 63 81 42 0a");
}
// The second line shared by the two argument errors. It carries the ending as well, so an argument
// error shows the chosen ending twice, once in each of its first two lines.
std::string check_help(const std::string& ending) {
    return hex("20 20 20 83 77 83 8b 83 76 82 f0 8a 6d 94 46 82 b7 82 e9 82 c6 82 a2 82 a2") +
           ending + hex("81 42 0a");
}
const std::string hint = "   command : porope -help\n";
// Three lines in a fixed order: what is wrong, the pointer to the help, and the hint, which takes
// no ending.
std::string bad_argument_count(const std::string& ending) {
    return hex("81 9a 20 88 f8 90 94 82 cc 90 94 82 aa 82 a8 82 a9 82 b5 82 a2") + ending +
           hex("81 63 81 42 0a") + check_help(ending) + hint;
}
std::string no_such_option(const std::string& ending) {
    return hex("81 9a 20 82 bb 82 f1 82 c8 83 49 83 76 83 56 83 87 83 93 82 b5 82 e7 82 c8 82 a2") +
           ending + hex("81 63 81 42 0a") + check_help(ending) + hint;
}
// Unlike the argument errors, this message has a second line of its own and ends without the hint.
std::string file_not_found(const std::string& ending) {
    return hex("81 9a 20 8e 77 92 e8 82 cc 83 74 83 40 83 43 83 8b 82 aa 8c a9 82 c2 82 a9 82 e7 "
               "82 c8 82 a2") +
           ending + hex("81 63 81 42 0a") +
           hex("20 20 20 83 74 83 40 83 43 83 8b 96 bc 82 f0 8a 6d 94 46 82 b5 82 c4 82 e0 82 a4 "
               "88 ea 93 78 82 e2 82 c1 82 c4 82 d9 82 b5 82 a2") +
           ending + hex("81 42 0a");
}

// The names in a directory, sorted.
std::vector<std::string> names_in(const fs::path& directory) {
    // A directory is iterated in no specified order, so the names are sorted before they are
    // compared with a literal list. The entries . and .. are not reported by the iterator, so a
    // directory that holds one file gives a list of one name.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Only an ending followed by the mark 81 42 is converted. The first line has 82 c5 82 b7 before
// the mark and gets nya in its place; the second has the same four bytes followed by 82 e6 82 cb,
// and passes through unchanged.
TEST(filter, converts_standard_input_to_standard_output) {
    expect_run(run_with({}, hex("89 4a 82 c5 82 b7 81 42 0a 82 c5 82 b7 82 e6 82 cb")),
               hex("89 4a") + nya + hex("81 42 0a 82 c5 82 b7 82 e6 82 cb"));
}

TEST(filter, empty_input_writes_nothing) {
    expect_run(run_with({}, ""), "");
}

// One byte past the limit that the next test pins: 16285 bytes follow the mark with no further
// mark among them. The sentence before them is already out, the long run itself is not written,
// and the message follows directly. The start also shows that the ending is put before the mark
// when there is nothing to replace: 61 62 81 42 becomes 61 62, nya, 81 42.
TEST(filter, abnormal_end_follows_the_text_already_written) {
    const auto input = hex("61 62 81 42") + repeat("a", 16285);
    expect_run(run_with({}, input), hex("61 62") + nya + hex("81 42") + abnormal_end(nya));
}

// The other side of the boundary: 16284 bytes without a mark are passed on whole and without a
// message. The two tests must move together if the limit changes.
TEST(filter, limit_without_mark_is_a_normal_end) {
    expect_run(run_with({}, repeat("a", 16284)), repeat("a", 16284));
}

// A program that took the failed read for the end of the input would print nothing here, just as
// it does for empty input, so the message is what tells the two apart.
TEST(filter, read_error_is_reported_not_taken_for_the_end) {
    if (target_is_windows) GTEST_SKIP() << "Windows cannot open a directory as standard input";
    const temp_dir dir;
    process_options options;
    options.stdin_file = dir.path();  // a directory opens, but read() fails on it
    expect_run(run_program(options), abnormal_end(nya));
}

// On POSIX systems the streams translate nothing, so a carriage return and a byte 1a reach the
// converter; on Windows no carriage return reaches it, the first 1a ends the input, and each
// line feed is written as 0d 0a. Both outputs are given as written.
struct line_end_case {
    const char* name;
    std::string in;
    std::string posix;
    std::string windows;
};

// GoogleTest prints a parameter through this operator when a test fails. Without it the whole case
// would be dumped, which for some of these inputs means hundreds of thousands of bytes.
std::ostream& operator<<(std::ostream& os, const line_end_case& c) {
    return os << c.name;
}

class line_ends : public ::testing::TestWithParam<line_end_case> {};

// The expected bytes are chosen by target here and compared with expect_exact, because the cases
// already spell out the Windows line ends and must not have them translated a second time.
TEST_P(line_ends, follow_the_platform_text_mode) {
    const auto& c = GetParam();
    expect_exact(run_with({}, c.in), target_is_windows ? c.windows : c.posix);
}

const std::string rain = hex("89 4a");  // 雨
const std::string crlf = hex("0d 0a");
// Ten bytes a line, so that line ends fall across the read blocks at every offset.
const std::size_t many_lines = 100000;

// The field name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and wants no duplicates. One case traced: 61 0d 0d 0a 0d 0d 0d loses its carriage
// returns on Windows and leaves 61 0a, which is written as 61 0d 0a. In
// a_read_block_of_carriage_returns, the POSIX run sees 300000 bytes without a mark, more than the
// 16284 allowed, and so ends abnormally, while Windows sees just the sentence.
INSTANTIATE_TEST_SUITE_P(
    text_mode, line_ends,
    ::testing::Values(
        line_end_case{"carriage_return_and_1a", hex("82 c5 82 b7 0d 0a 81 42 1a 61"),
                      hex("82 c5 82 b7 0d 0a") + nya + hex("81 42 1a 61"),
                      hex("82 c5 82 b7 0d 0a") + nya + hex("81 42")},
        line_end_case{"lone_carriage_return_before_a_mark", hex("82 c5 82 b7 0d 81 42"),
                      hex("82 c5 82 b7 0d") + nya + hex("81 42"), nya + hex("81 42")},
        line_end_case{"carriage_return_inside_a_mark", hex("82 c5 82 b7 81 0d 42"),
                      hex("82 c5 82 b7 81 0d 42"), nya + hex("81 42")},
        line_end_case{"carriage_returns_before_a_line_feed", hex("61 0d 0d 0a 0d 0d 0d"),
                      hex("61 0d 0d 0a 0d 0d 0d"), hex("61 0d 0a")},
        line_end_case{"only_carriage_returns", hex("0d 0d 0d"), hex("0d 0d 0d"), ""},
        // A first read block that holds nothing once its carriage returns are gone is not
        // the end of the input.
        line_end_case{"a_read_block_of_carriage_returns", repeat("\r", 300000) + desu,
                      abnormal_end(nya), nya + hex("81 42")},
        line_end_case{"1a_ends_the_input_for_good", desu + hex("1a") + desu + hex("0a 1a 0a"),
                      nya + hex("81 42 1a") + nya + hex("81 42 0a 1a 0a"), nya + hex("81 42")},
        line_end_case{"1a_first", hex("1a") + desu, hex("1a") + nya + hex("81 42"), ""},
        line_end_case{"crlf_lines", repeat(rain + desu + crlf, many_lines),
                      repeat(rain + nya + hex("81 42") + crlf, many_lines),
                      repeat(rain + nya + hex("81 42") + crlf, many_lines)},
        line_end_case{"lf_lines", repeat(rain + desu + "\n", many_lines),
                      repeat(rain + nya + hex("81 42") + "\n", many_lines),
                      repeat(rain + nya + hex("81 42") + crlf, many_lines)},
        line_end_case{"lone_carriage_returns_in_many_lines",
                      repeat(rain + hex("82 c5 82 b7 0d 81 42 0a"), many_lines),
                      repeat(rain + hex("82 c5 82 b7 0d") + nya + hex("81 42 0a"), many_lines),
                      repeat(rain + nya + hex("81 42") + crlf, many_lines)},
        line_end_case{
            "1a_after_the_first_read_block", repeat(rain + desu + "\n", 30000) + hex("1a") + desu,
            repeat(rain + nya + hex("81 42") + "\n", 30000) + hex("1a") + nya + hex("81 42"),
            repeat(rain + nya + hex("81 42") + crlf, 30000)}),
    [](const auto& info) { return std::string(info.param.name); });

struct command_case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

std::ostream& operator<<(std::ostream& os, const command_case& c) {
    return os << c.name;
}

class command_lines : public ::testing::TestWithParam<command_case> {};

// Each case is given the same convertible sentence on standard input, also those that end in an
// error message. Since the output must match exactly, an error case fails if the program converts
// the input as well.
TEST_P(command_lines, print_exactly) {
    const auto& c = GetParam();
    expect_run(run_with(c.args, desu), c.out);
}

// Arguments are read from left to right, and the cases pin what that means. For -myah -k -x -h the
// error at -x already has the ending set to its left, and -h is not reached. A missing input file
// is found out only after the whole line is read, so a -k behind the name still shapes that
// message. The argument after -i is taken as a name even if it looks like an option, and -k
// combines with an ending in either order.
INSTANTIATE_TEST_SUITE_P(
    options, command_lines,
    ::testing::Values(
        command_case{"nya", {"-nya"}, nya + hex("81 42")},
        command_case{"nyah", {"-nyah"}, hex("82 c9 82 e1 81 60 81 42")},
        command_case{"nyano", {"-nyano"}, hex("82 c9 82 e1 82 cc 81 42")},
        command_case{"nyan", {"-nyan"}, hex("82 c9 82 e1 82 f1 81 42")},
        command_case{"nyu", {"-nyu"}, hex("82 c9 82 e3 81 42")},
        command_case{"nyo", {"-nyo"}, hex("82 c9 82 e5 81 42")},
        command_case{"mya", {"-mya"}, hex("82 dd 82 e1 81 42")},
        command_case{"myah", {"-myah"}, hex("82 dd 82 e1 81 60 81 42")},
        command_case{"katakana", {"-k"}, nya_katakana + hex("81 42")},
        command_case{"nyo_then_k", {"-nyo", "-k"}, hex("83 6a 83 87 81 42")},
        command_case{"k_then_nyo", {"-k", "-nyo"}, hex("83 6a 83 87 81 42")},
        command_case{
            "plain_and_empty_ignored", {"notes.txt", "", "-nyu"}, hex("82 c9 82 e3 81 42")},
        command_case{"input_without_name", {"-k", "-i"}, bad_argument_count(nya_katakana)},
        command_case{"output_without_name", {"-o", "x", "-o"}, bad_argument_count(nya)},
        command_case{"unknown_option", {"-myah", "-k", "-x", "-h"}, no_such_option(myah_katakana)},
        command_case{"prefix", {"-ny"}, no_such_option(nya)},
        command_case{"upper_case", {"-NYA"}, no_such_option(nya)},
        command_case{"upper_help", {"-HELP"}, no_such_option(nya)},
        command_case{"lone_hyphen", {"-"}, no_such_option(nya)},
        command_case{"double_hyphen_help", {"--help"}, no_such_option(nya)},
        command_case{"missing_input_uses_all_options",
                     {"-i", "missing", "-k"},
                     file_not_found(nya_katakana)},
        command_case{"input_named_like_help", {"-i", "-h"}, file_not_found(nya)},
        command_case{"empty_input_name", {"-i", ""}, file_not_found(nya)}),
    [](const auto& info) { return std::string(info.param.name); });

struct help_case {
    const char* name;
    std::vector<std::string> args;
    // The name of the file with the expected screen. Several cases share one, because the
    // arguments that differ must not change the screen.
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const help_case& c) {
    return os << c.name;
}

class help_screens : public ::testing::TestWithParam<help_case> {};

// The sentence on standard input must leave no trace: the screen alone is compared, with status 0
// and nothing on standard error.
TEST_P(help_screens, match_the_golden_file) {
    const auto& c = GetParam();
    const auto r = run_with(c.args, desu);
    EXPECT_EQ(masked(r.out), golden(c.golden));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// Help acts at the point where it is read: what stands to its left has taken effect, so -myah -k
// -help gives another screen, and what stands to its right is not looked at, so -x after -h is no
// error. A missing input named before it gives no error either, since files are opened after the
// arguments are read.
INSTANTIATE_TEST_SUITE_P(
    help, help_screens,
    ::testing::Values(
        help_case{"short", {"-h"}, "help_default.txt"},
        help_case{"long", {"-help"}, "help_default.txt"},
        help_case{"later_arguments_unread", {"-h", "-k", "-x"}, "help_default.txt"},
        help_case{"missing_input_never_opened", {"-i", "missing", "-h"}, "help_default.txt"},
        help_case{"set_to_the_left", {"-myah", "-k", "-help"}, "help_myah_katakana.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(help, shows_the_build_date_stamp) {
    const auto r = run_with({"-h"});
    const std::string label = hex("83 52 83 93 83 70 83 43 83 8b 93 fa 81 63");
    const auto at = r.out.find(label);
    // The test must stop here if the label is absent: npos plus the label's size would wrap round
    // to a small offset and the checks below would look at unrelated text.
    ASSERT_NE(at, std::string::npos);
    const auto line_end = as_written("\n");
    // The stamp is expected to fill exactly eleven bytes and to be followed at once by the line
    // end, which is two bytes on Windows. That is why the length of the slice depends on the
    // target.
    const auto date = r.out.substr(at + label.size(), 11 + line_end.size());
    EXPECT_EQ(date.substr(11), line_end);
    EXPECT_NE(date.find_first_of("0123456789"), std::string::npos);
}

// The output name comes before -h and is therefore known when the help is printed. The file must
// still not appear, which holds only if output is opened after all arguments are read.
TEST(help, creates_no_output_file) {
    const temp_dir dir;
    const auto r = run_with({"-o", "f", "-h"}, desu, dir.path());
    EXPECT_EQ(masked(r.out), golden("help_default.txt"));
    EXPECT_FALSE(fs::exists(dir / "f"));
}

TEST(hint_line, names_porope_whatever_the_program_is_called) {
    process_options options;
    options.args = {"-x"};
    options.program_name = "nyanko";
    // Windows programs learn their name from the file, so there the file is renamed.
    const temp_dir dir;
    if (target_is_windows) {
        options.program = dir / "nyanko.exe";
        fs::copy_file(POROPE_EXE, options.program);
    }
    expect_run(run_program(options), no_such_option(nya));
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory of its
// own. The program runs in that directory, which is why the tests pass bare file names.
class files : public ::testing::Test {
  protected:
    temp_dir dir;
    // Standard input is empty unless a test passes bytes, so a run that names an input file cannot
    // pick up text from anywhere else.
    process_result run(std::vector<std::string> args, std::optional<std::string> input = "") {
        return run_with(std::move(args), std::move(input), dir.path());
    }
    std::vector<std::string> names() const { return names_in(dir.path()); }
};

TEST_F(files, input_file_to_output_file) {
    write_file(dir / "in", desu + "\n");
    expect_run(run({"-i", "in", "-o", "out"}), "");
    // Files get the same line ends as standard output, hence as_written here. Both sides are
    // turned into hex so that a failure shows readable bytes.
    EXPECT_EQ(to_hex(read_file(dir / "out")), to_hex(as_written(nya + hex("81 42 0a"))));
}

// The old contents are 400 bytes and the new ones 6, so an output file that was overwritten
// without being emptied would keep 394 old bytes and fail the comparison.
TEST_F(files, existing_output_file_is_emptied_first) {
    write_file(dir / "in", desu);
    write_file(dir / "out", repeat("old ", 100));
    expect_run(run({"-i", "in", "-o", "out"}), "");
    EXPECT_EQ(to_hex(read_file(dir / "out")), to_hex(nya + hex("81 42")));
}

// This fixes the order of the opens: the input must be found before the output is opened, as
// opening for writing would already have emptied the file.
TEST_F(files, missing_input_leaves_the_output_file_unchanged) {
    write_file(dir / "out", "keep");
    expect_run(run({"-i", "missing", "-o", "out"}), file_not_found(nya));
    EXPECT_EQ(read_file(dir / "out"), "keep");
}

// A directory named with -i is treated as a missing file, before any output is created. Given as
// standard input it is instead a read error, as the filter test above expects.
TEST_F(files, directory_as_input_is_not_found) {
    fs::create_directory(dir / "sub");
    expect_run(run({"-i", "sub", "-o", "out"}), file_not_found(nya));
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// The input is fine and only the output cannot be opened. The run then prints nothing, does not
// fall back to standard output and does not turn to standard input, and the missing directory is
// not created.
TEST_F(files, output_in_a_missing_directory_is_a_silent_end) {
    write_file(dir / "in", desu);
    expect_run(run({"-i", "in", "-o", "nowhere/out"}, "not read"), "");
    EXPECT_EQ(names(), std::vector<std::string>{"in"});
}

// The text is one byte over the limit after its first sentence. What was converted before that
// point stays in the output file, while the message goes to standard output, both with the ending
// that -k selects.
TEST_F(files, abnormal_end_message_goes_to_standard_output) {
    write_file(dir / "in", desu + repeat("a", 16285));
    expect_run(run({"-i", "in", "-o", "out", "-k"}), abnormal_end(nya_katakana));
    EXPECT_EQ(to_hex(read_file(dir / "out")), to_hex(nya_katakana + hex("81 42")));
}

// Names are only remembered while the arguments are read. Opening them at once would report the
// missing first input and leave a file called first behind.
TEST_F(files, second_input_and_output_names_win) {
    write_file(dir / "in", desu);
    expect_run(run({"-i", "missing", "-i", "in", "-o", "first", "-o", "second"}), "");
    EXPECT_EQ(to_hex(read_file(dir / "second")), to_hex(nya + hex("81 42")));
    EXPECT_FALSE(fs::exists(dir / "first"));
}

TEST_F(files, input_named_like_an_option) {
    write_file(dir / "-h", desu);
    expect_run(run({"-i", "-h"}), nya + hex("81 42"));
}

TEST_F(files, output_named_with_a_hyphen) {
    expect_run(run({"-o", "-out"}, desu), "");
    EXPECT_EQ(to_hex(read_file(dir / "-out")), to_hex(nya + hex("81 42")));
}

TEST_F(files, output_through_an_existing_symlink_writes_its_target) {
    write_file(dir / "target", "old");
    fs::create_symlink("target", dir / "link");
    expect_run(run({"-o", "link"}, desu), "");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(to_hex(read_file(dir / "target")), to_hex(nya + hex("81 42")));
}

// Under Wine the device stands for a full disk: the write fails below the Windows API.
TEST(write_errors, full_device_is_reported) {
    process_options options;
    options.args = {"-o", "/dev/full"};
    options.input = desu + "\n";
    expect_run(run_program(options), abnormal_end(nya));
}

TEST(write_errors, reader_gone_ends_quietly_with_status_zero) {
    const temp_dir dir;
    write_file(dir / "big", repeat(desu + "\n", 1000000));
    // With pipefail the pipeline returns the program's status and not just that of head. The input
    // is 7,000,000 bytes and head leaves after 10, so the program is still writing when its reader
    // goes. If it died of SIGPIPE, the shell would report a status other than 0. Bash is named
    // because the shell behind std::system need not know pipefail.
    const auto command = "bash -c 'set -o pipefail; " + shell_words(POROPE_EXE) + " < \"" +
                         (dir / "big").string() + "\" 2>\"" + (dir / "err").string() +
                         "\" | head -c 10 >/dev/null'";
    export_launcher_environment();
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file(dir / "err"), "");
}

// The same file given for input and output is converted as if a copy had been read.
struct same_file_case {
    const char* name;
    std::vector<std::string> args;
    // Standard input is F itself, so the input has no name on the command line and the program has
    // to recognise the output file by other means.
    bool stdin_from_file;
};

std::ostream& operator<<(std::ostream& os, const same_file_case& c) {
    return os << c.name;
}

class same_file : public ::testing::TestWithParam<same_file_case> {
  protected:
    temp_dir dir;
    // The mode is 0640, with write for the owner and read for the group, so a replacement file
    // created with ordinary default rights would show up as a change. L is a relative link and H a
    // second name for the same file, giving two more ways to reach the input.
    void SetUp() override {
        write_file(dir / "F", repeat(desu + "\n", 50000));
        fs::permissions(dir / "F",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // Under Wine these are the host's links, which Windows calls follow as their own.
        fs::create_symlink("F", dir / "L");
        fs::create_hard_link(dir / "F", dir / "H");
    }
    process_result run(const same_file_case& c) {
        process_options options;
        options.args = c.args;
        options.directory = dir.path();
        if (c.stdin_from_file) options.stdin_file = dir / "F";
        return run_program(options);
    }
};

TEST_P(same_file, converts_safely) {
    const auto& c = GetParam();
    expect_run(run(c), "");
    const auto expected = as_written(repeat(nya + hex("81 42 0a"), 50000));
    // The output is the last argument in every case. When it is H, the checks look at H and say
    // nothing of F, since the two names need not share one file after the run.
    const bool through_hard_link = c.args.back() == "H";
    EXPECT_EQ(read_file(dir / (through_hard_link ? "H" : "F")), expected);
    // Writing through L must change the file it points to and leave the link in place. Replacing
    // the name L itself would turn it into a regular file.
    EXPECT_TRUE(fs::is_symlink(dir / "L"));
    // Windows keeps attributes and access rights, which have no Unix mode to compare.
    if (!target_is_windows) {
        EXPECT_EQ(fs::status(dir / (through_hard_link ? "H" : "F")).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    std::vector<std::string> listed;
    for (const auto& e : fs::directory_iterator(dir.path())) listed.push_back(e.path().filename());
    std::sort(listed.begin(), listed.end());
    // Nothing may be left over besides the three names set up, so a temporary file that outlives
    // the run fails here.
    EXPECT_EQ(listed, (std::vector<std::string>{"F", "H", "L"}));
}

INSTANTIATE_TEST_SUITE_P(
    output_is_input, same_file,
    ::testing::Values(same_file_case{"same_name", {"-i", "F", "-o", "F"}, false},
                      same_file_case{"other_spelling", {"-i", "F", "-o", "./F"}, false},
                      same_file_case{"through_symlink", {"-i", "F", "-o", "L"}, false},
                      same_file_case{"through_hard_link", {"-i", "F", "-o", "H"}, false},
                      same_file_case{"standard_input", {"-o", "F"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The 20000 bytes without a mark exceed the limit after the first sentence. With a separate output
// file that sentence would be kept, but here F must stay as it was down to the last byte, so no
// converted text may reach it before the whole conversion has succeeded. The count of one shows
// that nothing else remains in the directory.
TEST(same_file_abnormal_end, keeps_the_original) {
    const temp_dir dir;
    const auto original = desu + repeat("a", 20000);
    write_file(dir / "F", original);
    process_options options;
    options.args = {"-i", "F", "-o", "F"};
    options.directory = dir.path();
    expect_run(run_program(options), abnormal_end(nya));
    EXPECT_EQ(read_file(dir / "F"), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A same-file run of a large file, stopped part way through its conversion and sent a signal
// there: its temporary file is removed, F keeps every byte, and the signal ends the process.
// Windows has no such signals; under Wine, SIGINT reaches the program as the console's Ctrl-C.
class big_same_file : public ::testing::Test {
  protected:
    static constexpr std::size_t blocks = 300;  // some 260 MiB
    // Seven bytes a line and 131072 lines make 917504 bytes, and 300 such blocks make 275251200.
    // The file is this large so that the run lasts long enough to be caught in the middle.
    const std::string block = repeat(desu + "\n", std::size_t{1} << 17);
    // A converted line is also seven bytes, because nya has as many bytes as the four it replaces.
    // The whole output is thus as long as the input, which stop_part_way relies on.
    const std::string converted_block = repeat(nya + hex("81 42 0a"), std::size_t{1} << 17);
    temp_dir dir;

    void SetUp() override {
        std::ofstream out(dir / "F", std::ios::binary);
        for (std::size_t i = 0; i < blocks; ++i) out.write(block.data(), std::ssize(block));
    }

    // F is the given block repeated, and nothing else.
    bool f_holds(const std::string& expected) const {
        std::ifstream in(dir / "F", std::ios::binary);
        std::string read(expected.size(), '\0');
        for (std::size_t i = 0; i < blocks; ++i) {
            if (!in.read(read.data(), std::ssize(read)) || read != expected) return false;
        }
        return in.peek() == std::ifstream::traits_type::eof();
    }

    std::vector<std::string> names() const { return names_in(dir.path()); }

    // The file can vanish between being listed and being measured, so the size is asked for with
    // an error code, which does not throw. The result is 0 both when there is no temporary file
    // and when it is still empty, and the polling loop treats the two alike.
    std::uintmax_t temporary_size() const {
        for (const auto& e : fs::directory_iterator(dir.path())) {
            std::error_code gone;
            const auto size = e.file_size(gone);
            if (e.path().filename().string().starts_with(".porope-") && !gone) return size;
        }
        return 0;
    }

    process_options same_file_run(bool stdin_from_file) const {
        process_options options;
        options.directory = dir.path();
        if (stdin_from_file) {
            options.args = {"-o", "F"};
            options.stdin_file = dir / "F";
        } else {
            options.args = {"-i", "F", "-o", "F"};
        }
        return options;
    }

    // Polls until the temporary file has grown, then stops the run; the conversion is then
    // part way through for certain when the file is still shorter than the whole text.
    void stop_part_way(running_program& run) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (temporary_size() == 0) {
            // Without this check a run that ended early would leave the loop waiting until the
            // deadline, and the failure would then give the wrong reason.
            ASSERT_FALSE(run.has_ended()) << "the run ended before its temporary file grew";
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no temporary file grew";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(run.stop()) << "the run ended before it could be stopped";
        // The size is read after stop has returned, so it no longer changes. Input and output have
        // equal length, so a temporary file shorter than the input means that conversion is still
        // under way.
        ASSERT_LT(temporary_size(), blocks * block.size()) << "the conversion was done";
    }
};

struct interrupt_case {
    const char* name;
    int signal;
    bool stdin_from_file;
};

std::ostream& operator<<(std::ostream& os, const interrupt_case& c) {
    return os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in Test a second time.
class interrupted : public big_same_file, public ::testing::WithParamInterface<interrupt_case> {};

TEST_P(interrupted, leaves_the_file_as_it_was_and_nothing_else) {
    if (target_is_windows) GTEST_SKIP() << "Windows has no signals";
    const auto& c = GetParam();
    running_program run(same_file_run(c.stdin_from_file));
    ASSERT_NO_FATAL_FAILURE(stop_part_way(run));
    // The order matters: the signal is sent while the process is stopped and stays pending, and
    // SIGCONT then lets it be delivered. Continuing first would give the conversion time to finish
    // before the signal arrived.
    run.send(c.signal);
    run.send(SIGCONT);
    const auto r = run.wait();
    // The process must really die of the signal, not exit with a status after cleaning up, so that
    // its parent can see that it was interrupted.
    EXPECT_TRUE(r.signaled);
    EXPECT_EQ(r.signal, c.signal) << strsignal(r.signal);
    EXPECT_EQ(r.out, "");
    // An emulator tells of a signal that ends the program with a core dump itself.
    if (!target_is_emulated) {
        EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(names(), std::vector<std::string>{"F"});
    EXPECT_TRUE(f_holds(block));
}

INSTANTIATE_TEST_SUITE_P(same_file, interrupted,
                         ::testing::Values(interrupt_case{"sigint", SIGINT, false},
                                           interrupt_case{"sigterm", SIGTERM, false},
                                           interrupt_case{"sighup", SIGHUP, false},
                                           interrupt_case{"sigquit", SIGQUIT, false},
                                           interrupt_case{"sigterm_standard_input", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started with SIGHUP ignored, as under nohup, the run stays deaf to it and converts F.
TEST_F(big_same_file, ignored_hangup_stays_ignored) {
    if (target_is_windows) GTEST_SKIP() << "Windows has no signals";
    auto options = same_file_run(false);
    options.ignored_signals = {SIGHUP};
    running_program run(options);
    ASSERT_NO_FATAL_FAILURE(stop_part_way(run));
    run.send(SIGHUP);
    run.send(SIGCONT);
    expect_exact(run.wait(), "");
    EXPECT_EQ(names(), std::vector<std::string>{"F"});
    EXPECT_TRUE(f_holds(converted_block));
}

// The program ends as the system's handler ends it, with a status that Wine chooses.
TEST_F(big_same_file, console_ctrl_c_leaves_the_file_as_it_was_on_windows) {
    if (!target_is_windows) GTEST_SKIP() << "the console's Ctrl-C is Windows's";
    running_program run(same_file_run(false));
    ASSERT_NO_FATAL_FAILURE(stop_part_way(run));
    run.send(SIGINT);
    run.send(SIGCONT);
    const auto r = run.wait();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(names(), std::vector<std::string>{"F"});
    EXPECT_TRUE(f_holds(block));
}

// The same-file path refuses what the plain "w" open refuses: a file that this user may not
// write, whatever the directory allows. Root runs it as nobody, in a directory of nobody's.
struct read_only_case {
    const char* name;
    std::vector<std::string> args;
    bool stdin_from_file;
    bool plain_open = false;  // another file is the input: "w" itself opens F
};

std::ostream& operator<<(std::ostream& os, const read_only_case& c) {
    return os << c.name;
}

const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

class read_only_output : public ::testing::TestWithParam<read_only_case> {
  protected:
    temp_dir dir;
    temp_dir programs;  // a copy of the program, where nobody can reach it
    // Empty means that the program runs as the user of the tests. It is set only when root hands
    // the run over to nobody, and run then also switches to the copy in programs.
    std::optional<user_ids> user;

    void SetUp() override {
        write_file(dir / "F", desu);
        write_file(dir / "G", desu);
        fs::permissions(dir / "F", read_only);
        fs::create_symlink("F", dir / "L");
        // Under Wine the file's mode makes it read-only to Windows, whoever runs it.
        if (target_is_windows || geteuid() != 0) return;
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr) {
            GTEST_SKIP() << "as root, and there is no user nobody to run as";
        }
        ASSERT_NO_FATAL_FAILURE(run_as(*nobody));
    }

    // The directory becomes the user's, so that only F's own mode stands in the way.
    void run_as(const passwd& account) {
        user = user_ids{account.pw_uid, account.pw_gid};
        ASSERT_EQ(chown(dir.path().c_str(), account.pw_uid, account.pw_gid), 0);
        fs::permissions(programs.path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::copy_file(POROPE_EXE, programs / "porope");
    }

    process_result run(const read_only_case& c) const {
        process_options options;
        options.args = c.args;
        options.directory = dir.path();
        if (c.stdin_from_file) options.stdin_file = dir / "F";
        options.user = user;
        if (user) options.program = programs / "porope";
        return run_program(options);
    }
};

TEST_P(read_only_output, is_left_as_it_is) {
    if (target_is_windows && geteuid() == 0 && GetParam().plain_open) {
        GTEST_SKIP() << "Wine lets root open a read-only file with \"w\"";
    }
    const auto r = run(GetParam());
    // Status 127 is taken to mean that the program could not be started as that user, which says
    // nothing about F. This has to be asked before expect_run, which would count it as a failure.
    if (r.status == 127) {
        GTEST_SKIP() << "nobody cannot run the program from " << programs.path();
    }
    // The refusal is silent: no message, with F's bytes and mode unchanged. The list of names
    // below also rules out a temporary file left behind by the attempt.
    expect_run(r, "");
    EXPECT_EQ(read_file(dir / "F"), desu);
    EXPECT_EQ(fs::status(dir / "F").permissions(), read_only);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"F", "G", "L"}));
}

// The first three cases have F as both input and output, by name, by link and as standard input.
// The last reads G, so F is opened in the plain way, and it must come out the same.
INSTANTIATE_TEST_SUITE_P(
    same_file, read_only_output,
    ::testing::Values(read_only_case{"same_name", {"-i", "F", "-o", "F"}, false},
                      read_only_case{"through_symlink", {"-i", "L", "-o", "L"}, false},
                      read_only_case{"standard_input", {"-o", "F"}, true},
                      read_only_case{
                          "other_input_like_plain_w", {"-i", "G", "-o", "F"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the cases above: root may write the file despite its mode, so the conversion
// must go ahead. The file must still have mode 0444 afterwards, and the directory must hold
// nothing but F.
TEST(same_file_read_only, root_still_converts) {
    if (target_is_windows) {
        GTEST_SKIP() << "Windows replaces no read-only file for anyone";
    }
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may write a file of mode 0444";
    }
    const temp_dir dir;
    write_file(dir / "F", desu);
    fs::permissions(dir / "F", read_only);
    expect_run(run_with({"-i", "F", "-o", "F"}, {}, dir.path()), "");
    EXPECT_EQ(to_hex(read_file(dir / "F")), to_hex(nya + hex("81 42")));
    EXPECT_EQ(fs::status(dir / "F").permissions(), read_only);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace porope::test
