// An ending of the user's own on the command line: -e and -ending take the next argument as the
// ending, read in turn with the other ending options; an unusable one is told by its own message
// in place of anything else, with nothing opened.
#include <gtest/gtest.h>

#include <filesystem>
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

// The first two sentences end in polite endings before a mark and are converted; また has no mark
// after it and must come out unchanged.
const std::string sentences = "本当なのです。\n雨です！\nまた";

// The expected text for sentences: なのです and です are gone and the ending stands right before each
// mark. With an empty ending this is 本当。 and 雨！, so the polite endings are still stripped when
// nothing takes their place.
std::string converted(const std::string& ending) {
    return "本当" + ending + "。\n雨" + ending + "！\nまた";
}

enum class text { shift_jis, utf8 };

// The expectations are written in UTF-8; Shift_JIS is what iconv(3) makes of them.
std::string in(text encoding, const std::string& utf8) {
    // value() throws when code page 932 lacks a character, so a Shift_JIS row that expects such a
    // character fails instead of being compared with a shortened text.
    return encoding == text::utf8 ? utf8 : utf8_to_cp932(utf8).value();
}

// One command line and the whole text it must print. The encoding has to agree with the options in
// args, as nothing here derives one from the other: a utf8 row needs its own -u.
struct custom_case {
    const char* name;
    text encoding;  // of the input and of what is written
    std::vector<std::string> args;
    std::string out;  // for sentences as input
};

// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const custom_case& c) {
    return os << c.name;
}

class custom_endings : public ::testing::TestWithParam<custom_case> {};

TEST_P(custom_endings, print_exactly) {
    const auto& c = GetParam();
    // Only the input and the expected output are put into the encoding of the case. The arguments
    // are passed on as they are written in the table, in UTF-8 for Shift_JIS rows as well.
    expect_run(run_with(c.args, in(c.encoding, sentences)), in(c.encoding, c.out));
}

constexpr auto sjis = text::shift_jis;
constexpr auto utf8 = text::utf8;
// Sixteen characters, the most an ending may have, in 48 bytes of UTF-8: the limit counts
// characters and not bytes. The "seventeen" row below adds one ぺ to go past it.
const std::string sixteen = "ぺこぺこぺこぺこぺこぺこぺこぺこ";

// The last ending on the line wins, built in or custom, while -k and -u hold for the whole line
// wherever they stand. What follows -e is an ending even if it looks like an option: "-e -nyan -e
// -e" is the ending -nyan and then the ending -e, and the second one is written. The wave_dash row
// may expect ～ for 〜 because both have the same code in Shift_JIS; in UTF-8 the character has to
// stay as it was given.
INSTANTIATE_TEST_SUITE_P(
    endings, custom_endings,
    ::testing::Values(
        custom_case{"kana", sjis, {"-e", "だワン"}, converted("だワン")},
        custom_case{"kana_utf8", utf8, {"-u", "-e", "だワン"}, converted("だワン")},
        custom_case{"long_word", sjis, {"-ending", "でござる"}, converted("でござる")},
        custom_case{"katakana", sjis, {"-e", "でござる", "-k"}, converted("デゴザル")},
        custom_case{"katakana_before", utf8, {"-k", "-u", "-e", "ぺこ"}, converted("ペコ")},
        custom_case{"kanji", sjis, {"-e", "殿"}, converted("殿")},
        custom_case{"ascii", utf8, {"-u", "-e", "desu"}, converted("desu")},
        custom_case{"with_a_mark", sjis, {"-e", "だワン！"}, converted("だワン！")},
        custom_case{"wave_dash", sjis, {"-e", "にゃ〜"}, converted("にゃ～")},
        custom_case{"wave_dash_utf8", utf8, {"-u", "-e", "にゃ〜"}, converted("にゃ〜")},
        custom_case{"fullwidth_tilde", sjis, {"-e", "にゃ～", "-k"}, converted("ニャ～")},
        custom_case{"empty", sjis, {"-e", ""}, converted("")},
        custom_case{"empty_utf8", utf8, {"-e", "", "-u"}, converted("")},
        custom_case{
            "sixteen", sjis, {"-e", sixteen, "-k"}, converted("ペコペコペコペコペコペコペコペコ")},
        custom_case{"sixteen_utf8", utf8, {"-u", "-e", sixteen}, converted(sixteen)},
        custom_case{"half_width_kana", sjis, {"-e", "ﾆｬ"}, converted("ﾆｬ")},
        custom_case{"emoji_in_utf8", utf8, {"-u", "-e", "🐱"}, converted("🐱")},
        custom_case{"emoji_before_u", utf8, {"-e", "🐱", "-u"}, converted("🐱")},
        custom_case{"vu_as_katakana", sjis, {"-e", "ゔ", "-k"}, converted("ヴ")},
        custom_case{"built_in_after_wins", sjis, {"-e", "だワン", "-nyan"}, converted("にゃん")},
        custom_case{"custom_after_wins", sjis, {"-nyan", "-e", "だワン"}, converted("だワン")},
        custom_case{"k_for_both", sjis, {"-e", "だワン", "-k", "-nyan"}, converted("ニャン")},
        custom_case{"last_custom_wins", utf8, {"-u", "-e", "a", "-ending", "b"}, converted("b")},
        custom_case{"next_argument_whole", sjis, {"-e", "-h"}, converted("-h")},
        custom_case{"option_word_as_ending", sjis, {"-e", "-nyan", "-e", "-e"}, converted("-e")}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that ends in a message. The text in out already carries the ending the message
// must speak with, which is not always the one the user asked for.
struct message_case {
    const char* name;
    text encoding;  // of the message
    std::vector<std::string> args;
    std::string out;
    // Bytes that are not UTF-8 reach a POSIX program as they are; Windows programs see the
    // command line in UTF-16, which Wine makes of them with replacement characters.
    bool bytes_as_given = false;
};

std::ostream& operator<<(std::ostream& os, const message_case& c) {
    return os << c.name;
}

class custom_ending_messages : public ::testing::TestWithParam<message_case> {};

// Nothing is read: standard input holds text that would be converted.
TEST_P(custom_ending_messages, print_exactly) {
    const auto& c = GetParam();
    if (c.bytes_as_given && target_is_windows) GTEST_SKIP() << "arguments in UTF-16";
    expect_run(run_with(c.args, in(c.encoding, sentences)), in(c.encoding, c.out));
}

// Messages about other mistakes speak with the ending chosen, but one about an unusable ending
// speaks with the nearest usable ending to its left, or with にゃ if there is none. In
// last_writable_to_the_left both 🐱 and 🐶 are passed over for だワン, and the -k at the end still
// makes it ダワン. Whether an ending can be written depends on the encoding that holds at the end of
// the line: "-u -e 🐱 -s" is refused, while "-e 🐶 -u" is accepted and gets as far as the missing
// file.
INSTANTIATE_TEST_SUITE_P(
    messages, custom_ending_messages,
    ::testing::Values(
        message_case{"no_such_option", sjis, {"-e", "だワン", "-x"}, no_such_option("だワン")},
        message_case{"missing_file",
                     utf8,
                     {"-u", "-e", "ぺこ", "-k", "-i", "missing"},
                     file_not_found("ペコ")},
        message_case{"missing_text", sjis, {"-nyu", "-e"}, bad_argument_count("にゅ")},
        message_case{"missing_long_text",
                     utf8,
                     {"-u", "-e", "だワン", "-ending"},
                     bad_argument_count("だワン")},
        message_case{"seventeen", sjis, {"-e", sixteen + "ぺ"}, bad_ending("にゃ")},
        message_case{"line_feed", sjis, {"-nyan", "-e", "だ\nワン"}, bad_ending("にゃん")},
        message_case{"tab", utf8, {"-u", "-e", "だ\tワン"}, bad_ending("にゃ")},
        message_case{"not_utf8", utf8, {"-u", "-mya", "-e", "\xff"}, bad_ending("みゃ"), true},
        message_case{"shift_jis_bytes", sjis, {"-e", "\x82\xc9\x82\xe1"}, bad_ending("にゃ"), true},
        message_case{"emoji_in_shift_jis", sjis, {"-e", "🐱"}, bad_ending("にゃ")},
        message_case{"emoji_after_u_s", sjis, {"-u", "-e", "🐱", "-s"}, bad_ending("にゃ")},
        message_case{"vu_in_hiragana", sjis, {"-e", "ゔ"}, bad_ending("にゃ")},
        message_case{"last_writable_to_the_left",
                     sjis,
                     {"-mya", "-e", "だワン", "-e", "🐱", "-e", "🐶", "-k"},
                     bad_ending("ダワン")},
        message_case{"refused_text_after_custom",
                     utf8,
                     {"-u", "-e", "ぺこ", "-e", "a\nb"},
                     bad_ending("ぺこ")},
        message_case{"refused_text_skips_unwritable",
                     sjis,
                     {"-e", "だワン", "-e", "🐱", "-e", "\x7f"},
                     bad_ending("だワン")},
        message_case{"in_place_of_help", sjis, {"-e", "🐱", "-h"}, bad_ending("にゃ")},
        message_case{"in_place_of_no_such_option", sjis, {"-e", "🐱", "-x"}, bad_ending("にゃ")},
        message_case{"in_place_of_argument_count", sjis, {"-e", "🐱", "-e"}, bad_ending("にゃ")},
        message_case{
            "in_place_of_missing_file", sjis, {"-e", "🐱", "-i", "missing"}, bad_ending("にゃ")},
        message_case{"refused_before_help", sjis, {"-e", "a\nb", "-h"}, bad_ending("にゃ")},
        message_case{
            "utf8_missing_file", utf8, {"-i", "missing", "-e", "🐶", "-u"}, file_not_found("🐶")}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines as bytes, so that the message is held to its Shift_JIS text and not only to iconv.
TEST(custom_ending_message, is_written_in_shift_jis) {
    // The bytes 82 c9 82 e1 before the mark that closes each line are にゃ, the ending that is left
    // when 🐱 is the only one given. 31 36 is the limit of 16 in ASCII digits.
    expect_run(
        run_with({"-e", "🐱"}, ""),
        hex("81 9a 20 82 bb 82 cc 8c ea 94 f6 82 cd 8e 67 82 a6 82 c8 82 a2 82 c9 82 e1 81 63 "
            "81 42 0a 20 20 20 8c ea 94 f6 82 cd 31 36 95 b6 8e 9a 82 dc 82 c5 82 cc 81 41 "
            "82 b1 82 cc 95 b6 8e 9a 83 52 81 5b 83 68 82 c5 8f 91 82 af 82 e9 95 b6 8e 9a "
            "82 c9 82 b5 82 c4 82 d9 82 b5 82 a2 82 c9 82 e1 81 42 0a"));
}

// Every placeholder of the help screen speaks with the custom ending; the brackets keep the
// built-in endings.
std::string help_with(const std::string& screen, const std::string& ending) {
    // Only にゃ followed by 。 and a line feed is replaced, which is what leaves the endings in
    // brackets alone.
    std::string text;
    std::size_t at = 0;
    // The search goes on behind each replaced piece, so the ending put in is never searched
    // itself. For "aにゃ。\nb" the match is at 1 and 10 bytes long, so the next search starts at 11
    // and finds nothing, and the b is added after the loop.
    for (std::size_t end; (end = screen.find("にゃ。\n", at)) != std::string::npos;) {
        text += screen.substr(at, end - at) + ending + "。\n";
        at = end + std::string("にゃ。\n").size();
    }
    return text + screen.substr(at);
}

TEST(custom_ending_help, speaks_with_the_custom_ending) {
    // The stored screen is in UTF-8 and speaks with the default ending, so one file serves both
    // encodings: the ending is replaced first and the result is then encoded.
    const std::string screen =
        read_file(std::filesystem::path(POROPE_GOLDEN_DIR) / "help_default.utf8.txt");
    for (const text encoding : {sjis, utf8}) {
        std::vector<std::string> args{"-e", "だワン", "-k", "-h"};
        if (encoding == utf8) args.insert(args.begin(), "-u");
        const auto r = run_with(args, "");
        const auto expected = as_written(in(encoding, help_with(screen, "ダワン")));
        EXPECT_EQ(masked(r.out), masked(expected));
        // This line is spelled out in full, so that the check does not rest on help_with and the
        // stored screen alone.
        EXPECT_NE(r.out.find(in(encoding, "-e Text  →  語尾を Text にするダワン。")),
                  std::string::npos);
        EXPECT_EQ(r.status, 0);
    }
}

// An unusable ending opens nothing: the output file is not made.
TEST(custom_ending_files, unusable_ending_creates_no_file) {
    const temp_dir dir;
    // The input exists and can be converted, which leaves the ending as the only reason for the
    // first run to fail.
    write_file(dir / "in", in(sjis, sentences));
    expect_run(run_with({"-i", "in", "-o", "out", "-e", "🐱"}, "", dir.path()),
               in(sjis, bad_ending("にゃ")));
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    // The same command with a usable ending does make the file, so its absence above was not
    // caused by the paths or the directory.
    expect_run(run_with({"-i", "in", "-o", "out", "-e", "ぺこ"}, "", dir.path()), "");
    EXPECT_EQ(read_file(dir / "out"), as_written(in(sjis, converted("ぺこ"))));
}

}  // namespace
}  // namespace porope::test
