// The plain model's UTF-8 mode against the examples it must reproduce, and against its own
// Shift_JIS mode on text that both encodings can hold.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "converter/tables/dialect_tables.hpp"
#include "iconv_text.hpp"
#include "reference_model.hpp"
#include "test_bytes.hpp"
#include "utf8_text.hpp"

namespace porope::test {
namespace {

// A u8 literal consists of char8_t, which std::string does not take directly; the iterator pair
// copies it byte by byte.
std::string utf8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

model_result utf8_model(std::string_view input, int choice = 0, int form = 1) {
    return reference_convert(input, choice, form, text_encoding::utf8);
}

struct model_case {
    const char* what;
    std::string input;
    std::string output;
    int choice = 0;
    int form = 1;
};

// Every case must end normally, so inputs that run over the read limit do not belong here. Outputs
// are compared in hex because some of them are not valid UTF-8.
void expect_cases(const std::vector<model_case>& cases) {
    for (const auto& c : cases) {
        const auto got = utf8_model(c.input, c.choice, c.form);
        EXPECT_TRUE(got.normal_end) << c.what;
        EXPECT_EQ(to_hex(got.output), to_hex(c.output)) << c.what;
    }
}

// A segment ends at its first mark: in はい！？ the ！ closes はい and takes the ending, and the ？ then
// stands alone with nothing to rewrite. Old endings match only directly in front of the mark, so
// the line feed in なあ\nです。 stops the stripping once です is gone. The long chain counts 8141 * 2 + 2
// = 16284 bytes in Shift_JIS, and all of its な are stripped.
TEST(utf8_model, rewrites_the_endings_in_front_of_each_mark) {
    expect_cases({
        {"emoji stays", utf8(u8"テスト😀です。\n"), utf8(u8"テスト😀にゃ。\n")},
        {"stacked", utf8(u8"ですよね。"), utf8(u8"にゃ。")},
        {"earlier words", utf8(u8"本当なのです。"), utf8(u8"本当にゃ。")},
        {"row 0 replaces", utf8(u8"そうかしら。"), utf8(u8"そうかにゃ。")},
        {"row 1 replaces", utf8(u8"どうかしら？"), utf8(u8"どうかにゃ？")},
        {"…", utf8(u8"ですなぁ…"), utf8(u8"にゃ…")},
        {"！", utf8(u8"いくぞっ！"), utf8(u8"いくにゃ！")},
        {"」", utf8(u8"「そうです」"), utf8(u8"「そうにゃ」")},
        {"marks in a row", utf8(u8"はい！？"), utf8(u8"はいにゃ！？")},
        {"bracket after a mark", utf8(u8"はい。\n「そうです。」"),
         utf8(u8"はいにゃ。\n「そうにゃ。」")},
        {"no old ending", utf8(u8"ございます。"), utf8(u8"ございますにゃ。")},
        {"line feed stops", utf8(u8"なあ\nです。"), utf8(u8"なあ\nにゃ。")},
        {"long chain", repeat(utf8(u8"な"), 8141) + utf8(u8"。"), utf8(u8"にゃ。")},
        {"no mark at the end", utf8(u8"ですよね"), utf8(u8"ですよね")},
        {"empty", "", ""},
        {"katakana", utf8(u8"です。"), utf8(u8"ニャ。"), 0, 2},
        {"cat ending with ～", utf8(u8"です。"), utf8(u8"にゃ～。"), 1},
        {"ニャノ is not stripped", utf8(u8"ニャノ。"), utf8(u8"ニャノニャノ。"), 2, 2},
        {"myah katakana", utf8(u8"です。"), utf8(u8"ミャ～。"), 7, 2},
        {"byte-order mark is a character", utf8(u8"\ufeff。"), utf8(u8"\ufeffにゃ。")},
        {"carriage return is a byte", utf8(u8"です\r。"), utf8(u8"です\rにゃ。")},
        {"1a is a byte", utf8(u8"です\x1a。"), utf8(u8"です\x1aにゃ。")},
    });
}

// The length in Shift_JIS decides, not the one in UTF-8: ｱ takes three bytes here but one there
// and passes, while é counts as two and gets the ending. ﾟ is U+FF9F, the last half-width
// katakana, so U+FFA0 right after it already counts as two. An invalid byte counts as one, so a
// pair of them is enough for an ending.
TEST(utf8_model, segments_of_at_most_one_shift_jis_byte_pass) {
    expect_cases({
        {"mark alone", utf8(u8"。"), utf8(u8"。")},
        {"ASCII", utf8(u8"a。"), utf8(u8"a。")},
        {"line feed", utf8(u8"\n。"), utf8(u8"\n。")},
        {"half-width katakana", utf8(u8"ｱ。"), utf8(u8"ｱ。")},
        {"last half-width katakana", utf8(u8"ﾟ。"), utf8(u8"ﾟ。")},
        {"invalid byte", hex("80") + utf8(u8"。"), hex("80") + utf8(u8"。")},
        {"two bytes of ASCII", utf8(u8"ab。"), utf8(u8"abにゃ。")},
        {"two invalid bytes", hex("80 80") + utf8(u8"。"), hex("80 80") + utf8(u8"にゃ。")},
        {"two-byte character", utf8(u8"é。"), utf8(u8"éにゃ。")},
        {"three-byte character", utf8(u8"あ。"), utf8(u8"あにゃ。")},
        {"past half-width katakana", utf8(u8"\uffa0。"), utf8(u8"\uffa0にゃ。")},
        {"full-width", utf8(u8"ア。"), utf8(u8"アにゃ。")},
    });
}

// The 00 bytes must go before the input is cut into units. Cut first, e3 00 80 82 would fall apart
// into single units and hold no mark; without the 00 it is e3 80 82, the mark 。.
TEST(utf8_model, drops_00_before_reading_characters) {
    expect_cases({
        {"inside a mark", hex("e3 00 80 82"), utf8(u8"。")},
        {"inside a mark after text", "ab" + hex("e3 80 00 82"), utf8(u8"abにゃ。")},
        {"inside an ending", hex("e3 81 00 a7 e3 81 99 00 e3 80 82"), utf8(u8"にゃ。")},
        {"inside an emoji", hex("f0 9f 00 98 80") + "x", utf8(u8"😀x")},
        {"alone", hex("00 00"), ""},
    });
}

// A byte outside UTF-8 matches no character of an old ending, so it shields what stands before it:
// な e3 81 。 keeps its な and gets the ending after 81. Reading starts afresh at the next byte,
// which is why f0 e3 80 82 still yields a mark. The overlong e0 80 82 is three loose bytes and no
// mark, so the です in front of it stays.
TEST(utf8_model, bytes_outside_utf8_pass_and_take_no_part) {
    expect_cases({
        {"Shift_JIS です。", hex("82 c5 82 b7 81 42"), hex("82 c5 82 b7 81 42")},
        {"cut off before a mark", utf8(u8"な") + hex("e3 81") + utf8(u8"。"),
         utf8(u8"な") + hex("e3 81") + utf8(u8"にゃ。")},
        {"stray continuation before a mark", utf8(u8"な") + hex("bf") + utf8(u8"。"),
         utf8(u8"な") + hex("bf") + utf8(u8"にゃ。")},
        {"cut off before an ending", hex("e3 81") + utf8(u8"です。"),
         hex("e3 81") + utf8(u8"にゃ。")},
        {"lead byte before a mark", "ab" + hex("f0 e3 80 82"), "ab" + hex("f0") + utf8(u8"にゃ。")},
        {"overlong mark is no mark", utf8(u8"です") + hex("e0 80 82"),
         utf8(u8"です") + hex("e0 80 82")},
        {"4-byte overlong mark", utf8(u8"です") + hex("f0 83 80 82"),
         utf8(u8"です") + hex("f0 83 80 82")},
        {"overlong", hex("c0 80") + utf8(u8"です。"), hex("c0 80") + utf8(u8"にゃ。")},
        {"surrogate", hex("ed a0 80") + utf8(u8"。"), hex("ed a0 80") + utf8(u8"にゃ。")},
        {"past 10ffff", hex("f4 90 80 80") + utf8(u8"。"), hex("f4 90 80 80") + utf8(u8"にゃ。")},
        {"cut off at the end", utf8(u8"です。") + hex("f0 9f 98"),
         utf8(u8"にゃ。") + hex("f0 9f 98")},
        {"ff", hex("ff ff"), hex("ff ff")},
        {"10ffff is a character", hex("f4 8f bf bf") + utf8(u8"。"),
         hex("f4 8f bf bf") + utf8(u8"にゃ。")},
    });
}

// 〜 is U+301C and ～ is U+FF5E. Either one matches a ～ of the old endings, but a 〜 that is not
// stripped is written back as it came. U+223C does not match, so it stops the stripping and keeps
// the ～ in front of it.
TEST(utf8_model, wave_dash_stands_for_the_tables_tilde) {
    expect_cases({
        {"みゃ〜", utf8(u8"みゃ〜。"), utf8(u8"にゃ。")},
        {"ミャ〜", utf8(u8"ミャ〜。"), utf8(u8"にゃ。")},
        {"〜 alone", utf8(u8"です〜。"), utf8(u8"にゃ。")},
        {"～ alone", utf8(u8"です～。"), utf8(u8"にゃ。")},
        {"mixed chain", utf8(u8"にゃ〜～〜！"), utf8(u8"にゃ！")},
        {"written as ～", utf8(u8"にゃ〜。"), utf8(u8"にゃ～。"), 1},
        {"kept inside", utf8(u8"あ〜い。"), utf8(u8"あ〜いにゃ。")},
        {"kept without a mark", utf8(u8"です〜"), utf8(u8"です〜")},
        {"kept before other text", utf8(u8"〜a。"), utf8(u8"〜aにゃ。")},
        {"other waves stay", utf8(u8"です～\u223c。"), utf8(u8"です～\u223cにゃ。")},
    });
}

// Counted as Shift_JIS: 1 for ASCII, half-width katakana and bytes outside UTF-8, 2 for every
// other character.
TEST(utf8_model, read_limit_counts_as_shift_jis) {
    struct limit_case {
        const char* what;
        std::string input;
        bool normal;
        // Members are initialized in order, so this default can copy input. Only the row with 00
        // bytes gives another text, as those are dropped.
        std::string output_if_normal = input;
    };
    const std::string a = "a";
    const std::string mark = utf8(u8"。");
    // Finding the end takes one more read, which the limit can refuse. 16283 ASCII and あ reach
    // 16285 and fail at that read; 16282 and an emoji make 16284 and pass. A broken sequence
    // counts once per byte: f0 9f 98 after 16282 gives 16285, and so does f4 90 80 80 after 16281.
    const std::vector<limit_case> cases = {
        {"16284 ASCII", repeat(a, 16284), true},
        {"16285 ASCII", repeat(a, 16285), false},
        {"8142 あ", repeat(utf8(u8"あ"), 8142), true},
        {"8142 あ and a", repeat(utf8(u8"あ"), 8142) + a, false},
        {"8142 あ and a mark", repeat(utf8(u8"あ"), 8142) + mark, false},
        {"16284 ｱ", repeat(utf8(u8"ｱ"), 16284), true},
        {"16285 ｱ", repeat(utf8(u8"ｱ"), 16285), false},
        {"8142 emoji", repeat(utf8(u8"😀"), 8142), true},
        {"8142 emoji and a", repeat(utf8(u8"😀"), 8142) + a, false},
        {"16284 invalid bytes", repeat(hex("80"), 16284), true},
        {"16285 invalid bytes", repeat(hex("80"), 16285), false},
        {"16282 ASCII and a cut-off sequence", repeat(a, 16282) + hex("e3 81"), true},
        {"16283 ASCII and a cut-off sequence", repeat(a, 16283) + hex("e3 81"), false},
        {"16282 ASCII and a cut-off emoji", repeat(a, 16282) + hex("f0 9f 98"), false},
        {"16282 ASCII and an overlong form", repeat(a, 16282) + hex("e0 80 82"), false},
        {"16282 ASCII and a surrogate", repeat(a, 16282) + hex("ed a0 80"), false},
        {"16281 ASCII and a form past 10ffff", repeat(a, 16281) + hex("f4 90 80 80"), false},
        {"16282 ASCII and an emoji", repeat(a, 16282) + utf8(u8"😀"), true},
        {"16284 ASCII and a mark", repeat(a, 16284) + mark, false},
        {"16283 ASCII and あ", repeat(a, 16283) + utf8(u8"あ"), false},
        {"00 bytes do not count", repeat(a + hex("00"), 16284), true, repeat(a, 16284)},
    };
    for (const auto& c : cases) {
        // Each failing input stops inside its first segment, so nothing has been written yet and
        // the expected output is empty.
        const auto got = utf8_model(c.input);
        EXPECT_EQ(got.normal_end, c.normal) << c.what;
        // Compared as a truth value: the texts are too long to show.
        EXPECT_TRUE(got.output == (c.normal ? c.output_if_normal : "")) << c.what;
    }
}

// A complete mark sets the count back to zero. 16283 ASCII and a mark reach 16285 too, yet the end
// is then looked for with a count of 0, so the run ends normally, unlike 16283 ASCII and あ.
TEST(utf8_model, read_limit_with_a_mark) {
    expect_cases({
        {"16283 ASCII and a mark", repeat("a", 16283) + utf8(u8"。"),
         repeat("a", 16283) + utf8(u8"にゃ。")},
        {"8141 な and a mark", repeat(utf8(u8"な"), 8141) + utf8(u8"。"), utf8(u8"にゃ。")},
        {"limit counted per segment", repeat(repeat("a", 10000) + utf8(u8"。"), 3),
         repeat(repeat("a", 10000) + utf8(u8"にゃ。"), 3)},
    });
}

// The first segment is already written when the limit stops the run. The 16285 letters hold no
// mark that could reset the count, so the です。 after them is dropped as well.
TEST(utf8_model, too_long_segment_keeps_what_came_before_and_drops_the_rest) {
    const auto got = utf8_model(utf8(u8"です。") + repeat("a", 16285) + utf8(u8"です。"));
    EXPECT_FALSE(got.normal_end);
    EXPECT_EQ(got.output, utf8(u8"にゃ。"));
}

// Converting the output again gives it back for every ending the old endings strip whole:
// stripping stopped where no old ending is left, and the ending it put there goes again.
TEST(utf8_model, converting_again_changes_nothing) {
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) {
        const auto input = utf8_random_text(random, 80);
        for (int choice = 0; choice < static_cast<int>(option_count); ++choice) {
            for (int form : {hiragana_form, katakana_form}) {
                if (choice == 2 && form == katakana_form) continue;  // ニャノ: no rule strips ノ
                const auto once = utf8_model(input, choice, form);
                const auto twice = utf8_model(once.output, choice, form);
                ASSERT_TRUE(once.normal_end);
                ASSERT_EQ(to_hex(twice.output), to_hex(once.output))
                    << "input " << to_hex(input) << " choice " << choice << " form " << form;
            }
        }
    }
}

// The two modes agree on text that code page 932 holds exactly, as long as no Shift_JIS mark or
// old ending starts on the second byte of a double-byte character: only there does the byte-wise
// Shift_JIS match see what the character-wise UTF-8 match cannot.

bool is_double_byte_lead(char byte) {
    // Plain char may be signed, and 82 would then be negative and fall outside both ranges. The
    // gap between the ranges holds the single-byte half-width katakana, such as c8 for ﾈ.
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
}

bool table_string_starts_at(std::string_view bytes, std::size_t at) {
    const auto starts = [&](std::string_view s) {
        // An empty string would match inside every double-byte character. Near the end substr
        // gives fewer bytes, which equal no longer string.
        return !s.empty() && bytes.substr(at, s.size()) == s;
    };
    for (const auto& t : terminators) {
        if (starts(t)) return true;
    }
    for (const auto& rule : ending_rules) {
        if (starts(rule.old_ending)) return true;
    }
    return false;
}

// Steps from character to character, since only the bytes before it tell whether a byte is a lead
// or a second byte. メB is 83 81 42: the lead 83 makes 81 a second byte, and 81 42 starting there
// is the mark 。. A lead byte with nothing after it counts as a single byte.
bool has_match_inside_a_character(std::string_view shift_jis) {
    for (std::size_t at = 0; at < shift_jis.size();) {
        const bool double_byte = is_double_byte_lead(shift_jis[at]) && at + 1 < shift_jis.size();
        if (double_byte && table_string_starts_at(shift_jis, at + 1)) return true;
        at += double_byte ? 2 : 1;
    }
    return false;
}

// 〜 goes to code page 932 as ～, and so comes back.
std::string with_tilde_for_wave_dash(std::string text) {
    const std::string wave_dash = utf8(u8"〜");
    const std::string tilde = utf8(u8"～");
    // Both characters take three bytes, and the ～ now standing at this place is not found again,
    // so the search can go on from it.
    for (auto at = text.find(wave_dash); at != std::string::npos; at = text.find(wave_dash, at)) {
        text.replace(at, wave_dash.size(), tilde);
    }
    return text;
}

// The UTF-8 model's result next to the Shift_JIS model's result on the code page 932 form,
// both with 〜 written as ～.
struct both_modes {
    model_result utf8;
    model_result shift_jis;
};

both_modes convert_in_both_modes(const std::string& input, int choice, int form) {
    const auto shift_jis_input = utf8_to_cp932(input);
    if (!shift_jis_input) throw std::invalid_argument("not in code page 932: " + to_hex(input));
    auto shift_jis = reference_convert(*shift_jis_input, choice, form);
    const auto shift_jis_output = cp932_to_utf8(shift_jis.output);
    // A match inside a character can leave bytes that no longer decode; the fixed word then takes
    // the place of the output and makes the comparison come out unequal.
    shift_jis.output = shift_jis_output ? with_tilde_for_wave_dash(*shift_jis_output) : "<garbled>";
    auto in_utf8 = utf8_model(input, choice, form);
    // The UTF-8 model writes a kept 〜 as it came, while the other side shows ～ after code page
    // 932; without this step they would differ.
    in_utf8.output = with_tilde_for_wave_dash(in_utf8.output);
    return {std::move(in_utf8), std::move(shift_jis)};
}

// Text that comes back from code page 932 as it went, but for 〜.
bool holds_exactly_in_cp932(const std::string& text) {
    const auto there = utf8_to_cp932(text);
    const auto back = there ? cp932_to_utf8(*there) : std::nullopt;
    return back && *back == with_tilde_for_wave_dash(text);
}

void expect_modes_agree(const std::string& input) {
    ASSERT_TRUE(holds_exactly_in_cp932(input)) << to_hex(input);
    for (int choice = 0; choice < static_cast<int>(option_count); ++choice) {
        for (int form : {hiragana_form, katakana_form}) {
            const auto got = convert_in_both_modes(input, choice, form);
            // Stopping at the limit is allowed as long as both modes stop; what they wrote before
            // it is then compared.
            ASSERT_EQ(got.utf8.normal_end, got.shift_jis.normal_end) << to_hex(input);
            ASSERT_EQ(got.utf8.output, got.shift_jis.output)
                << "choice " << choice << " form " << form << " input " << input;
        }
    }
}

// Pieces whose code page 932 bytes can put a mark or an old ending inside a character are
// among them (高 is 8d 82, ﾈ is c8, メ is 83 81): the texts they spoil are left out by the test.
std::string cp932_random_text(std::mt19937& random, std::size_t count) {
    static const std::vector<std::string> pieces = {
        utf8(u8"。"),
        utf8(u8"…"),
        utf8(u8"！"),
        utf8(u8"」"),
        utf8(u8"？"),
        utf8(u8"「"),
        utf8(u8"です"),
        utf8(u8"ですよね"),
        utf8(u8"なの"),
        utf8(u8"な"),
        utf8(u8"の"),
        utf8(u8"そうかしら"),
        utf8(u8"どうかしら"),
        utf8(u8"でしょう"),
        utf8(u8"にゃ"),
        utf8(u8"ニャ"),
        utf8(u8"みゃ～"),
        utf8(u8"みゃ〜"),
        utf8(u8"ミャ〜"),
        utf8(u8"～"),
        utf8(u8"〜"),
        utf8(u8"也"),
        utf8(u8"ぁ"),
        utf8(u8"っ"),
        utf8(u8"ッ"),
        utf8(u8"ザマス"),
        utf8(u8"雨"),
        utf8(u8"本当"),
        utf8(u8"ございます"),
        utf8(u8"テスト"),
        utf8(u8"高"),
        utf8(u8"メ"),
        utf8(u8"ﾈ"),
        utf8(u8"ﾉ"),
        utf8(u8"ｱ"),
        "a",
        "B",
        "c",
        "`",
        "\n",
        " ",
    };
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += pieces[pick(random)];
    return text;
}

TEST(utf8_model, agrees_with_shift_jis_on_generated_text) {
    std::mt19937 random(932);
    int compared = 0;
    int left_out = 0;
    for (int i = 0; i < 300; ++i) {
        const auto input = cp932_random_text(random, 60);
        // The dereference relies on each piece having a code page 932 form, so a new piece must
        // have one too.
        if (has_match_inside_a_character(*utf8_to_cp932(input))) {
            ++left_out;
            continue;
        }
        expect_modes_agree(input);
        ++compared;
    }
    // Most texts are compared, and the rule that leaves texts out is exercised.
    EXPECT_GT(compared, 200);
    EXPECT_GT(left_out, 0);
}

// 8125 あ make 16250 bytes, 34 short of the limit, and the twelve pieces add between 12 and 120. A
// text can therefore stay below the limit or run over it, and a mark that comes in time starts the
// count again.
TEST(utf8_model, agrees_with_shift_jis_near_the_read_limit) {
    std::mt19937 random(16284);
    for (int i = 0; i < 6; ++i) {
        const auto input = repeat(utf8(u8"あ"), 8125) + cp932_random_text(random, 12);
        if (has_match_inside_a_character(*utf8_to_cp932(input))) continue;
        for (int choice : {0, 7}) {
            const auto got = convert_in_both_modes(input, choice, hiragana_form);
            EXPECT_EQ(got.utf8.normal_end, got.shift_jis.normal_end) << i;
            EXPECT_EQ(got.utf8.output, got.shift_jis.output) << i;
        }
    }
}

// Binary mode keeps the bytes as they are in the file. A missing file throws, since an empty text
// would agree in both modes and prove nothing.
std::string read_text_file(const std::string& name) {
    std::ifstream file(std::string(POROPE_TEXT_DIR) + "/" + name, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(utf8_model, agrees_with_shift_jis_on_prose) {
    const auto prose = read_text_file("prose_utf8.txt");
    // Here a match inside a character fails the test instead of skipping the text, so an edit to
    // the prose cannot quietly empty the check.
    ASSERT_FALSE(has_match_inside_a_character(*utf8_to_cp932(prose)));
    expect_modes_agree(prose);
}

// What the rule leaves out is what the modes really disagree on.
TEST(utf8_model, matches_inside_a_character_are_shift_jis_only) {
    // 高ﾈ is 8d 82 c8, and 82 c8 is な: the byte-wise model strips it and leaves half of 高. aメB is
    // 61 83 81 42, whose last two bytes it takes for 。, while the UTF-8 model finds no mark and
    // returns the text unchanged.
    for (const auto& input : {utf8(u8"高ﾈ。"), utf8(u8"aメB")}) {
        ASSERT_TRUE(has_match_inside_a_character(*utf8_to_cp932(input))) << input;
        const auto got = convert_in_both_modes(input, 0, hiragana_form);
        EXPECT_NE(got.utf8.output, got.shift_jis.output) << input;
        EXPECT_EQ(got.utf8.output, input == utf8(u8"aメB") ? input : utf8(u8"高ﾈにゃ。"));
    }
}

}  // namespace
}  // namespace porope::test
