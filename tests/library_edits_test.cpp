/*
 * Checks that convert_edits tells the truth about what convert does: both are run on the same
 * input, the edits are replayed on that input by applied(), and the outcome must equal convert's
 * text. expect_edits_give_the_conversion() holds this comparison, and the tests below feed it. A
 * table of small cases also pins the exact offsets, which a replay alone would not, since
 * different edits can rebuild the same text. The other tests run prose and seeded random texts
 * through the endings, custom endings, styles and both encodings, and through input that stops at
 * a segment that is too long.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "iconv_text.hpp"
#include "porope/porope.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

using namespace std::string_literals;

// Also the default settings of edit_case, so a table row that names no settings counts its offsets
// in UTF-8 bytes.
const conversion_settings utf8_nya{cat_ending::nya, kana::hiragana, text_encoding::utf8};

// The input with the edits applied: the converted part, then the part not converted. Fails the
// test on edits out of order, overlapping or outside the converted part.
std::string applied(std::string_view input, const converted_edits& result) {
    std::string out;
    // Input offset up to which everything is already in out, either copied or replaced by an edit.
    std::size_t at = 0;
    for (const auto& edit : result.edits) {
        EXPECT_LE(at, edit.start) << "edits out of order or overlapping";
        EXPECT_LE(edit.start, edit.end);
        EXPECT_LE(edit.end, result.rest);
        // The EXPECT lines above only record a failure and go on. Without this return an edit that
        // starts before at would make edit.start - at wrap to a huge count, and the rebuilt text
        // would be nonsense.
        if (at > edit.start || edit.start > edit.end || edit.end > result.rest) return {};
        // Copies the untouched stretch in front of the edit, then the new text in place of the
        // bytes from start to end. For 雨です。 with the edit {3, 9, にゃ} this appends bytes 0 to 3 and
        // にゃ and sets at to 9; the copy after the loop adds bytes 9 to 12, the 。, as rest is 12.
        out.append(input.substr(at, edit.start - at)).append(edit.text);
        at = edit.end;
    }
    EXPECT_LE(at, result.rest);
    EXPECT_LE(result.rest, input.size());
    // The copy stops at rest. Input from there on is not appended, because convert's text, which
    // this is compared with, also ends in front of a segment that is too long.
    out.append(input.substr(at, result.rest - at));
    return out;
}

// convert_edits gives convert's text and end, and its edits give that text.
void expect_edits_give_the_conversion(std::string_view input, const conversion_settings& settings) {
    const auto plain = porope::convert(input, settings);
    const auto result = porope::convert_edits(input, settings);
    EXPECT_EQ(result.end, plain.end);
    // The ASSERT lines leave only this helper, so a caller's loop goes on with its next text.
    // Sizes are compared first and the strings through EXPECT_TRUE, so a mismatch in a long text
    // reports its sizes or a plain false instead of printing both texts.
    ASSERT_EQ(result.text.size(), plain.text.size());
    EXPECT_TRUE(result.text == plain.text);
    const auto rebuilt = applied(input, result);
    ASSERT_EQ(rebuilt.size(), plain.text.size());
    EXPECT_TRUE(rebuilt == plain.text);
    // A normal end means the whole input was converted. After segment_too_long rest lies somewhere
    // inside the input, and the table rows check where.
    if (result.end == conversion_end::normal) {
        EXPECT_EQ(result.rest, input.size());
    }
}

// One row of the table. Offsets are bytes of the input, with end one past the last replaced byte,
// and start equal to end means that text is only inserted. A rest smaller than the input's size
// makes the row expect segment_too_long.
struct edit_case {
    const char* name;
    std::string input;
    std::vector<text_edit> edits;
    std::size_t rest;
    conversion_settings settings = utf8_nya;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name and not a
// dump of the struct.
std::ostream& operator<<(std::ostream& os, const edit_case& c) {
    return os << c.name;
}

class library_edits : public ::testing::TestWithParam<edit_case> {};

// Edits must be as small as the rows say. In そうかしら？ the か at bytes 6 to 9 stays outside the edit
// {9, 15}, because it stands in the result too. A 00 byte inside a chain belongs to the chain's
// edit, as in {0, 7}, while one outside has a one-byte edit of its own, and two in a row are two
// edits, {0, 1} and {1, 2}.
TEST_P(library_edits, tell_where_the_text_changed) {
    const auto& c = GetParam();
    const auto result = porope::convert_edits(c.input, c.settings);
    // Has to stop the test on a mismatch, as the loop below indexes result.edits by the row's
    // count.
    ASSERT_EQ(result.edits.size(), c.edits.size());
    for (std::size_t k = 0; k < c.edits.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(result.edits[k].start, c.edits[k].start);
        EXPECT_EQ(result.edits[k].end, c.edits[k].end);
        EXPECT_EQ(to_hex(result.edits[k].text), to_hex(c.edits[k].text));
    }
    EXPECT_EQ(result.rest, c.rest);
    // The expected end is derived from rest. In too_long_stops_in_front_of_it, です, 。 and the 00
    // byte make 6 + 3 + 1 = 10 converted bytes, and the 16300 letters after them stop the
    // conversion. The rows also mark the limit: 16284 letters without a mark pass, 16285 do not.
    EXPECT_EQ(result.end,
              c.rest == c.input.size() ? conversion_end::normal : conversion_end::segment_too_long);
    expect_edits_give_the_conversion(c.input, c.settings);
}

// 雨 and each kana take 3 bytes in UTF-8, 2 in Shift_JIS.
INSTANTIATE_TEST_SUITE_P(
    cases, library_edits,
    ::testing::Values(
        edit_case{"chain_stripped", "雨です。", {{3, 9, "にゃ"}}, 12},
        edit_case{"nothing_stripped", "雨。", {{3, 3, "にゃ"}}, 6},
        edit_case{"segments_in_turn", "雨です。雪だよ！", {{3, 9, "にゃ"}, {18, 21, "にゃ"}}, 24},
        edit_case{"passes_unchanged", "a。ｱ。b", {}, 11},
        edit_case{"replacement_kept_out", "そうかしら？", {{9, 15, "にゃ"}}, 18},
        edit_case{"replacement_not_at_the_start", "それどうかしらね？", {{15, 24, "にゃ"}}, 27},
        edit_case{"zero_in_the_chain", "で\0す。"s, {{0, 7, "にゃ"}}, 10},
        edit_case{"zero_before_the_chain", "雨\0です。"s, {{3, 4, ""}, {4, 10, "にゃ"}}, 13},
        edit_case{"zero_before_the_mark", "雨です\0。"s, {{3, 9, "にゃ"}, {9, 10, ""}}, 13},
        edit_case{"zero_in_the_mark", "雨\xe3\x80\0\x82"s, {{3, 3, "にゃ"}, {5, 6, ""}}, 7},
        edit_case{"zeros_without_a_mark", "\0\0です\0"s, {{0, 1, ""}, {1, 2, ""}, {8, 9, ""}}, 9},
        edit_case{"zero_in_the_replacement", "そう\0かしら？"s, {{6, 7, ""}, {10, 16, "にゃ"}}, 19},
        edit_case{"katakana_nyan",
                  "雨です。",
                  {{3, 9, "ニャン"}},
                  12,
                  {cat_ending::nyan, kana::katakana, text_encoding::utf8}},
        edit_case{"shift_jis",
                  hex("89 4a 82 c5 82 b7 81 42 82 bb 82 a4 82 a9 82 b5 82 e7 00 81 48"),
                  {{2, 6, hex("82 c9 82 e1")}, {14, 18, hex("82 c9 82 e1")}, {18, 19, ""}},
                  21,
                  {}},
        edit_case{"too_long_stops_in_front_of_it",
                  "です。\0"s + std::string(16300, 'a') + "です。",
                  {{0, 6, "にゃ"}, {9, 10, ""}},
                  10},
        edit_case{"too_long_without_a_mark", "雨。" + std::string(16285, 'a'), {{3, 3, "にゃ"}}, 6},
        edit_case{"longest_unfinished_passes", std::string(16284, 'a'), {}, 16284},
        edit_case{"empty", "", {}, 0},
        // An ending of one's own may hold a mark, which does not start a segment of its own.
        edit_case{"custom_ending_with_marks",
                  "雨です。雪。",
                  {{3, 9, "だ。」"}, {15, 15, "だ。」"}},
                  18,
                  {cat_ending::nya, kana::hiragana, text_encoding::utf8, "だ。」"}},
        edit_case{"custom_ending_empty",
                  "雨です。",
                  {{3, 9, ""}},
                  12,
                  {cat_ending::nya, kana::hiragana, text_encoding::utf8, ""}},
        edit_case{"custom_ending_in_shift_jis",
                  hex("89 4a 82 c5 82 b7 81 42"),
                  {{2, 6, hex("81 49 81 42")}},
                  8,
                  {cat_ending::nya, kana::hiragana, text_encoding::shift_jis, "！。"}}));

// A view of no text holds no pointer; the sanitizers see what is done with it.
TEST(library_edits_of_nothing, are_none) {
    const auto result = porope::convert_edits(std::string_view{}, utf8_nya);
    EXPECT_TRUE(result.edits.empty());
    EXPECT_EQ(result.rest, 0U);
    EXPECT_EQ(result.end, conversion_end::normal);
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as an
// empty string, without an exception.
std::string prose_utf8() {
    std::ifstream file(std::string(POROPE_TEXT_DIR) + "/prose_utf8.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Eight endings in two forms give 16 settings, ordered so that index = 2 * ending + form, with
// hiragana first. The random test below picks from them modulo 16 and relies on that count.
std::vector<conversion_settings> every_setting(text_encoding encoding) {
    std::vector<conversion_settings> settings;
    for (int ending = 0; ending < 8; ++ending) {
        for (const auto form : {kana::hiragana, kana::katakana}) {
            settings.push_back({static_cast<cat_ending>(ending), form, encoding});
        }
    }
    return settings;
}

TEST(library_edits_on_prose, give_the_conversion_in_both_encodings) {
    const auto utf8 = prose_utf8();
    ASSERT_FALSE(utf8.empty());
    // The prose's 〜 (U+301C) has no place in code page 932.
    std::string without_wave_dash;
    // Copies the stretches between the wave dashes, each of which takes 3 bytes. With ab〜c, 6
    // bytes long, dash is 2 and ab is copied, then at is 5. Now find returns npos, min turns that
    // into 6, c is copied, and at becomes 9, which ends the loop.
    for (std::size_t at = 0, dash; at < utf8.size(); at = dash + 3) {
        dash = std::min(utf8.find("〜", at), utf8.size());
        without_wave_dash.append(utf8, at, dash - at);
    }
    const auto shift_jis = utf8_to_cp932(without_wave_dash);
    // utf8_to_cp932 gives nothing if even one character has no place in the code page, so new
    // prose with such a character fails here.
    ASSERT_TRUE(shift_jis.has_value());
    for (const auto& [text, encoding] :
         {std::pair{utf8, text_encoding::utf8}, std::pair{*shift_jis, text_encoding::shift_jis}}) {
        for (const auto& settings : every_setting(encoding)) {
            SCOPED_TRACE(testing::Message() << "encoding " << static_cast<int>(encoding)
                                            << ", ending " << static_cast<int>(settings.ending));
            expect_edits_give_the_conversion(text, settings);
        }
    }
}

// Pieces that random texts are made of: old endings and the text around them, every mark, 00
// bytes (also inside a mark or an ending), line ends, bytes that are no text, emoji.
const std::vector<std::string> utf8_pieces = {
    "です", "ます",      "そうかしら", "どうかしら", "だよ", "ね", "にゃ", "雨",
    "a",    "\n",        "\r\n",       "。",         "！",   "」", "？",   "…",
    "\0"s,  "\xe3\x80"s, "\x82"s,      "で\0す"s,    "\xff", "😀",  "ｱ"};
// The lone 81 is the first half of a two-byte character and takes the first byte of the next piece
// as its second half. Before 82 cb the bytes pair as 81 82 and then cb, so the converter meets
// known endings and marks out of step.
const std::vector<std::string> shift_jis_pieces = {hex("82 c5 82 b7"),
                                                   hex("82 dc 82 b7"),
                                                   hex("82 be 82 e6"),
                                                   hex("82 cb"),
                                                   hex("89 4a"),
                                                   "a",
                                                   "\n",
                                                   hex("81 42"),
                                                   hex("81 49"),
                                                   hex("81 76"),
                                                   hex("81 48"),
                                                   hex("81 63"),
                                                   "\0"s,
                                                   hex("81"),
                                                   hex("82 c5 00 82 b7"),
                                                   hex("b1"),
                                                   hex("82 bb 82 a4 82 a9 82 b5 82 e7")};

// count is a number of pieces, not of bytes, and 0 gives an empty text. pieces must not be empty,
// or size() - 1 wraps. The generator is taken by reference, so successive calls go on in one
// sequence.
std::string random_text(const std::vector<std::string>& pieces, std::size_t count,
                        std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += pieces[pick(random)];
    return text;
}

TEST(library_edits_on_random_text, give_the_conversion) {
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may map the generator's numbers to different lengths and pieces, as the standard leaves the
    // algorithm of uniform_int_distribution open.
    std::mt19937 random(24);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    for (int round = 0; round < 400; ++round) {
        const bool utf8 = round % 2 == 0;
        const auto text =
            random_text(utf8 ? utf8_pieces : shift_jis_pieces, length(random), random);
        const auto settings = every_setting(utf8 ? text_encoding::utf8 : text_encoding::shift_jis);
        SCOPED_TRACE(to_hex(text));
        // Rounds alternate between the encodings, so round / 2 counts the rounds within one
        // encoding. Rounds 34 and 35 both give 17 % 16 = 1, ending 0 in katakana. With 200 rounds
        // for each encoding, every setting is used at least 12 times.
        expect_edits_give_the_conversion(text, settings[static_cast<std::size_t>(round / 2) % 16]);
    }
}

// Endings of one's own that hold marks, and one long enough to take the converter off its
// fast path.
const char* const custom_endings[] = {"。", "だワン！。", "」…？", "",
                                      "あいうえおかきくけこさしすせそ。"};

TEST(library_edits_on_random_text, give_the_conversion_with_an_ending_of_ones_own) {
    std::mt19937 random(11);
    const auto prose = prose_utf8();
    for (const char* custom : custom_endings) {
        for (const auto encoding : {text_encoding::utf8, text_encoding::shift_jis}) {
            SCOPED_TRACE(testing::Message()
                         << custom << ", encoding " << static_cast<int>(encoding));
            const bool utf8 = encoding == text_encoding::utf8;
            // The custom ending takes the place of the table's ending, so nya and katakana have no
            // say here. It is given in UTF-8 for both encodings, as in the row
            // custom_ending_in_shift_jis, where ！。 comes out as 81 49 81 42.
            const conversion_settings settings{cat_ending::nya, kana::katakana, encoding, custom};
            for (int round = 0; round < 40; ++round) {
                const auto text = random_text(utf8 ? utf8_pieces : shift_jis_pieces, 200, random);
                expect_edits_give_the_conversion(text, settings);
            }
            // Only in UTF-8, as the prose holds 〜, which would have to be removed before it could
            // be put into Shift_JIS.
            if (utf8) expect_edits_give_the_conversion(prose, settings);
        }
    }
}

TEST(library_edits_on_random_text, give_the_conversion_up_to_a_segment_too_long) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const bool utf8 = round % 2 == 0;
        const auto& pieces = utf8 ? utf8_pieces : shift_jis_pieces;
        // The run of 16400 letters has no mark in it and outgrows a segment in either encoding.
        // The edits then cover random text in front of the run, and the pieces behind it must
        // leave no trace in them.
        const auto text = random_text(pieces, 200, random) + std::string(16400, 'x') +
                          random_text(pieces, 200, random);
        // Limits the trace to 600 bytes, as the whole text would put more than 16400 bytes in hex
        // into a failure message.
        SCOPED_TRACE(to_hex(text.substr(0, 600)));
        const auto settings = utf8 ? utf8_nya : conversion_settings{};
        const auto result = porope::convert_edits(text, settings);
        EXPECT_EQ(result.end, conversion_end::segment_too_long);
        expect_edits_give_the_conversion(text, settings);
    }
}

// Styles whose rows, own marks, line ends and endings of single marks the edits must follow.
const char* const edit_styles[] = {
    "strip です\nfinal ません ませぬ\nreplace でした でござった\nending でござる\n",
    "line-end\nmark 。\nmark ？\nending-for ？ かにゃ\nstrip です\nstrip か\n",
    "mark !\nline-end\nending にゃん\nstrip ね\nstrip よ\n",
};

TEST(library_edits_with_a_style, give_the_conversion) {
    std::mt19937 random(30);
    // Each piece needs a place in code page 932, because the joined text is converted as a whole
    // for the Shift_JIS rounds. The 00 byte is built with a count, since a plain literal would end
    // at it and give an empty piece.
    const std::vector<std::string> pieces = {"です",
                                             "ません",
                                             "でした",
                                             "ね",
                                             "よ",
                                             "か",
                                             "雨",
                                             "。",
                                             "？",
                                             "!",
                                             "\n",
                                             "\r\n",
                                             std::string(1, '\0'),
                                             "  ",
                                             "a"};
    for (const char* text : edit_styles) {
        for (const auto encoding : {text_encoding::utf8, text_encoding::shift_jis}) {
            conversion_settings settings;
            settings.encoding = encoding;
            settings.style = style(text);
            for (int round = 0; round < 60; ++round) {
                std::string input;
                // The piece count, 0 to 39, is drawn once, before the loop. Plain remainders of
                // the generator's output are used here, so the texts do not depend on the standard
                // library.
                for (std::size_t i = random() % 40; i > 0; --i)
                    input += pieces[random() % pieces.size()];
                // value() throws when a character cannot be converted, which fails the test
                // instead of silently trying an empty input.
                if (encoding == text_encoding::shift_jis) input = utf8_to_cp932(input).value();
                SCOPED_TRACE(to_hex(input));
                expect_edits_give_the_conversion(input, settings);
            }
        }
    }
}

}  // namespace
}  // namespace porope::test
