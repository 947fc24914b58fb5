// The conversion of UTF-8 text: the same rules on whole characters. Every case is converted
// with several read sizes and blocks, so that marks and endings also arrive split.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/run.hpp"
#include "iconv_text.hpp"
#include "memory_streams.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

// Checks the UTF-8 conversion from outside: each case gives an input and the exact bytes and end
// state wanted, and one parameterized test converts it anew for every read pattern, so the result
// may not depend on where the input was cut. A case leaves out its last fields to get a normal end
// and にゃ as the ending. Two tests stand apart from the cases: one holds whole prose against the
// Shift_JIS mode, the other looks at the pieces of a single rewritten segment.
struct utf8_case {
    // Also becomes the last part of the test's name, so it must be unique within its suite and
    // hold only letters, digits and underscores.
    const char* name;
    // A std::string rather than a char pointer, as some inputs hold 00 bytes that would end a C
    // string early.
    std::string input;
    std::string expected;
    // With too_long, expected is still compared: it holds what was written before the segment that
    // broke the limit.
    stream_end end = stream_end::normal;
    int ending_choice = 0;
    // 1 writes the ending in hiragana, 2 in katakana: choice 0 gives にゃ or ニャ.
    int ending_form = 1;
};

// GoogleTest finds this through the argument's type and prints the name instead of the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const utf8_case& c) {
    return os << c.name;
}

struct read_pattern {
    std::vector<std::size_t> chunks;
    std::size_t block;
};

// Reads of 1 byte spread a three-byte 。 over three reads. 16283 is one short of the limit that the
// limits cases imply: 8142 kana count 2 × 8142 = 16284 and still pass at the end of the input, but
// not with a mark after them.
const std::vector<read_pattern> read_patterns{{{}, 65536},
                                              {{1}, 4096},
                                              {{2}, 4096},
                                              {{5, 1, 7}, 4096},
                                              {{}, io_block_size},
                                              {{4095}, io_block_size},
                                              {{16283, 1, 2}, io_block_size}};

// Needs no state of its own; both the examples and the limits suites run through this one fixture.
class utf8_examples : public ::testing::TestWithParam<utf8_case> {};

TEST_P(utf8_examples, convert_whole_characters_however_they_are_read) {
    const auto& c = GetParam();
    for (const auto& pattern : read_patterns) {
        const auto result = convert(text_encoding::utf8, c.input, c.ending_choice, c.ending_form,
                                    pattern.chunks, pattern.block);
        // Compared as hex because many outputs are not well-formed UTF-8. ASSERT leaves at the
        // first failing pattern, and the message gives only its first read size, with 0 for an
        // empty list.
        ASSERT_EQ(to_hex(result.output), to_hex(c.expected))
            << "reads of " << (pattern.chunks.empty() ? 0 : pattern.chunks[0]) << ", block "
            << pattern.block;
        // The output alone can't tell a refused segment from an empty result. For example, 8141
        // emoji and three bytes of a cut-off one count 16282 + 3 = 16285, one over the limit, so
        // nothing is written and the end must be too_long.
        ASSERT_EQ(result.end, c.end) << "block " << pattern.block;
    }
}

const std::string nya = "にゃ";

// Stripping works backwards from the mark and repeats: ですよね。 loses everything, while なあ before a
// line feed stays. A text that counts less than 2 passes unchanged, so a。 and ｱ。 get no ending but
// é。 does. Dropping 00 comes before matching: e3 00 80 82 is still 。. Stray bytes match nothing,
// so 81 aa without its e3 is not な. In aメB。 the Shift_JIS form of メB, 83 81 42, would contain 81
// 42, the bytes of 。.
INSTANTIATE_TEST_SUITE_P(
    examples, utf8_examples,
    ::testing::Values(
        utf8_case{"emoji_kept", "テスト😀です。\n", "テスト😀にゃ。\n"},
        utf8_case{"stacked_endings", "ですよね。", "にゃ。"},
        utf8_case{"replacing_rows", "そうかしら。どうかしら？", "そうかにゃ。どうかにゃ？"},
        utf8_case{"longer_row_first", "そうだべ。", "そうにゃ。"},
        utf8_case{"earlier_words", "本当なのです。", "本当にゃ。"},
        utf8_case{"every_mark", "ですなぁ…いくぞっ！「そうです」ですか？",
                  "にゃ…いくにゃ！「そうにゃ」ですかにゃ？"},
        utf8_case{"nothing_to_strip", "ab。ございます。", "abにゃ。ございますにゃ。"},
        utf8_case{"short_texts_pass", "。a。ｱ。\n。", "。a。ｱ。\n。"},
        utf8_case{"two_byte_and_kana_texts_rewritten", "é。あ。ｱｲ。", "éにゃ。あにゃ。ｱｲにゃ。"},
        // Many marks a block, and texts of one to six bytes in no order.
        utf8_case{"runs_of_short_segments", repeat("ab。あ。ｱ。a。な。é。ｱｲ。よね。", 64),
                  repeat("abにゃ。あにゃ。ｱ。a。にゃ。éにゃ。ｱｲにゃ。にゃ。", 64)},
        utf8_case{"stripped_to_nothing", "な。", "にゃ。"},
        utf8_case{"katakana", "です。", "ニャ。", stream_end::normal, 0, 2},
        utf8_case{"longest_ending", "です。", "ミャ～。", stream_end::normal, 7, 2},
        utf8_case{"wave_dash_stripped_like_the_tilde", "みゃ〜。ミャ〜！あ〜〜。みゃ～。",
                  "にゃ。にゃ！あにゃ。にゃ。"},
        utf8_case{"endings_written_with_the_tilde", "にゃ〜。", "にゃ～。", stream_end::normal, 1},
        utf8_case{"unstripped_wave_dash_stays", "〜あ。～い", "〜あにゃ。～い"},
        utf8_case{"line_feed_stops_stripping", "なあ\nです。", "なあ\nにゃ。"},
        utf8_case{"trailing_text_unchanged", "ですよね", "ですよね"},
        utf8_case{"zero_bytes_dropped", hex("61 62 e3 00 80 82 00 e3 81 00 aa 00"), "abにゃ。な"},
        utf8_case{"zero_inside_an_emoji", hex("f0 9f 00 98 80 e3 81 00 aa e3 80 82"), "😀にゃ。"},
        utf8_case{"byte_order_mark_is_a_character", "\xef\xbb\xbfです。", "\xef\xbb\xbfにゃ。"},
        utf8_case{"lone_continuation_bytes_take_no_part", hex("81 aa e3 80 82"),
                  hex("81 aa") + nya + "。"},
        utf8_case{"cut_off_sequence_before_an_ending", hex("e3 e3 81 aa e3 80 82"),
                  hex("e3") + nya + "。"},
        utf8_case{"cut_off_sequence_before_a_mark", "あ\xe3\x81。", "あ\xe3\x81にゃ。"},
        utf8_case{"overlong_and_surrogate_pass", hex("c0 80 e3 80 82 ed a0 80 e3 80 82"),
                  hex("c0 80") + nya + "。" + hex("ed a0 80") + nya + "。"},
        utf8_case{"shift_jis_bytes_pass", hex("82 c5 82 b7 81 42 61 83 81 42"),
                  hex("82 c5 82 b7 81 42 61 83 81 42")},
        utf8_case{"no_match_across_characters", "aメB。", "aメBにゃ。"},
        utf8_case{"mark_bytes_inside_other_characters", hex("e3 80 e3 80 82 80 82"),
                  hex("e3 80") + nya + "。" + hex("80 82")},
        utf8_case{"carriage_return_and_1a_are_ordinary", "です\r\n。\x1a", "です\r\nにゃ。\x1a"},
        utf8_case{"long_chain", repeat("な", 8141) + "。", "にゃ。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The read limit counts a segment as Shift_JIS would: 1 for an ASCII byte, a half-width
// katakana or a stray byte, 2 for any other character.
INSTANTIATE_TEST_SUITE_P(
    limits, utf8_examples,
    ::testing::Values(
        utf8_case{"ascii_at_the_limit_then_end", repeat("a", read_limit), repeat("a", read_limit)},
        utf8_case{"kana_at_the_limit_then_end", repeat("あ", 8142), repeat("あ", 8142)},
        utf8_case{"emoji_at_the_limit_then_end", repeat("😀", 8142), repeat("😀", 8142)},
        utf8_case{"stray_bytes_at_the_limit_then_end", repeat("\x80", read_limit),
                  repeat("\x80", read_limit)},
        utf8_case{"longest_segment_with_mark", repeat("a", read_limit - 1) + "。",
                  repeat("a", read_limit - 1) + "にゃ。"},
        utf8_case{"longest_halfwidth_segment", repeat("ｱ", read_limit - 1) + "。",
                  repeat("ｱ", read_limit - 1) + "にゃ。"},
        utf8_case{"long_chain_at_the_limit", repeat("な", 8141) + "。", "にゃ。"},
        utf8_case{"kana_over_the_limit_with_mark", "ab。" + repeat("あ", 8142) + "。", "abにゃ。",
                  stream_end::too_long},
        utf8_case{"halfwidth_over_the_limit", "ab。" + repeat("ｱ", read_limit + 1), "abにゃ。",
                  stream_end::too_long},
        utf8_case{"halfwidth_over_the_limit_with_mark", repeat("ｱ", read_limit) + "。", "",
                  stream_end::too_long},
        utf8_case{"emoji_over_the_limit_with_mark", repeat("😀", 8142) + "。", "",
                  stream_end::too_long},
        utf8_case{"ascii_over_the_limit", repeat("a", read_limit + 1), "", stream_end::too_long},
        utf8_case{"cut_off_emoji_counts_its_bytes", repeat("😀", 8141) + "\xf0\x9f\x98", "",
                  stream_end::too_long},
        utf8_case{"nothing_after_the_long_segment_is_written",
                  "です。" + repeat("ｱ", 20000) + "。です。", "にゃ。", stream_end::too_long},
        utf8_case{"segments_before_in_the_same_block",
                  "です。" + repeat("ｱ", read_limit) + "。" + repeat("b", 1000), "にゃ。",
                  stream_end::too_long}),
    [](const auto& info) { return std::string(info.param.name); });

// On prose whose characters code page 932 has, the UTF-8 mode writes what a round trip through
// the Shift_JIS mode writes, the wave dash 〜 aside: there it stays 〜.
TEST(utf8_prose, converts_as_the_shift_jis_mode_does) {
    // Binary mode keeps the line ends as they are in the file on every platform.
    std::ifstream file(std::string(POROPE_TEXT_DIR) + "/prose_utf8.txt", std::ios::binary);
    const std::string prose{std::istreambuf_iterator<char>(file), {}};
    // A missing file would also read as empty, and the comparisons below would then pass on
    // nothing.
    ASSERT_FALSE(prose.empty());
    const auto shift_jis = utf8_to_cp932(prose);
    // The loop dereferences this, so the test must stop here if a character has no code page 932
    // form.
    ASSERT_TRUE(shift_jis.has_value());
    // Puts ～ for each 〜 on both sides, since the round trip can only give ～. The search resumes at
    // the same place without looping forever, because ～ now stands there.
    const auto fullwidth = [](std::string text) {
        for (auto at = text.find("〜"); at != std::string::npos; at = text.find("〜", at)) {
            text.replace(at, std::string("〜").size(), "～");
        }
        return text;
    };
    for (int choice = 0; choice < 8; ++choice) {
        for (int form = 1; form <= 2; ++form) {
            const auto utf8 = convert(text_encoding::utf8, prose, choice, form, {}, io_block_size);
            const auto round_trip = cp932_to_utf8(convert(*shift_jis, choice, form).output);
            ASSERT_TRUE(round_trip.has_value());
            // EXPECT, so that one differing ending doesn't hide the results of the other fifteen
            // combinations.
            EXPECT_EQ(fullwidth(utf8.output), fullwidth(*round_trip)) << choice << " " << form;
        }
    }
}

// Here the rewriting is called directly, without streams. The segment includes its mark, whose
// size is passed along; ね and しら go, and the four pieces joined in order would read aそうかE！.
TEST(utf8_rewrite_ending, hands_back_the_pieces) {
    const std::string segment = "aそうかしらね！";
    const auto rewritten =
        rewrite_ending(built_in_table<utf8_text>, segment, utf8_text::mark_size, "E");
    EXPECT_EQ(rewritten.kept, "a");
    EXPECT_EQ(rewritten.replacement, "そうか");
    EXPECT_EQ(rewritten.ending, "E");
    EXPECT_EQ(rewritten.terminator, "！");
}

}  // namespace
}  // namespace porope::test
