/*
 * Feeds byte strings from memory through the converter and checks the exact bytes written and the
 * way the conversion ends. Two tables of cases go through the convert helper, one for input that
 * ends normally and one for segments over the read limit. The later tests call convert_stream with
 * buffers of their own, because they also look at how much of the source was consumed or how large
 * each write was. The last test calls rewrite_ending alone and checks the pieces it splits a
 * segment into.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "converter/ending_rewriter.hpp"
#include "frontend/run.hpp"
#include "memory_streams.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

// One input and the whole output it must give. A case that leaves out the last two fields gets
// choice 0 and form 1, the ending 82 c9 82 e1.
struct converter_case {
    const char* name;
    std::string input;
    std::string expected;
    int ending_choice = 0;
    // The form selects the script of the same ending: with choice 0, form 1 writes 82 c9 82 e1 and
    // form 2 writes 83 6a 83 83.
    int ending_form = 1;
};

// GoogleTest prints a parameter through this operator, which it finds because it stands in the
// namespace of the type. Without it a failure would show the raw bytes of the object.
std::ostream& operator<<(std::ostream& os, const converter_case& c) {
    return os << c.name;
}

class converter_examples : public ::testing::TestWithParam<converter_case> {};

// Both sides are compared as hex, so that a failure shows readable bytes rather than broken Shift
// JIS. The end must be normal even where text without a mark is left over: 82 c5 82 b7 82 e6 82 cb
// comes out unchanged, since an ending is put in only in front of a mark.
TEST_P(converter_examples, converts_byte_for_byte) {
    const auto& c = GetParam();
    const auto result = convert(c.input, c.ending_choice, c.ending_form);
    EXPECT_EQ(to_hex(result.output), to_hex(c.expected));
    EXPECT_EQ(result.end, stream_end::normal);
}

// Default ending にゃ (82 c9 82 e1) unless a case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    examples, converter_examples,
    ::testing::Values(
        converter_case{"one_sentence", hex("89 4a 82 c5 82 b7 81 42 0a"),
                       hex("89 4a 82 c9 82 e1 81 42 0a")},
        converter_case{"stacked_endings", hex("82 c5 82 b7 82 e6 82 cb 81 42"),
                       hex("82 c9 82 e1 81 42")},
        converter_case{"replacing_row_soukashira", hex("82 bb 82 a4 82 a9 82 b5 82 e7 81 42"),
                       hex("82 bb 82 a4 82 a9 82 c9 82 e1 81 42")},
        converter_case{"replacing_row_doukashira", hex("82 c7 82 a4 82 a9 82 b5 82 e7 81 48"),
                       hex("82 c7 82 a4 82 a9 82 c9 82 e1 81 48")},
        converter_case{"longer_row_first_dabe", hex("82 bb 82 a4 82 be 82 d7 81 42"),
                       hex("82 bb 82 a4 82 c9 82 e1 81 42")},
        converter_case{"earlier_words_nanodesu", hex("96 7b 93 96 82 c8 82 cc 82 c5 82 b7 81 42"),
                       hex("96 7b 93 96 82 c9 82 e1 81 42")},
        converter_case{"nothing_to_strip_ascii", hex("61 62 81 42"),
                       hex("61 62 82 c9 82 e1 81 42")},
        converter_case{"nothing_to_strip_gozaimasu", hex("82 b2 82 b4 82 a2 82 dc 82 b7 81 42"),
                       hex("82 b2 82 b4 82 a2 82 dc 82 b7 82 c9 82 e1 81 42")},
        converter_case{"short_segments_unchanged", hex("81 42 61 81 42 0a 81 42"),
                       hex("81 42 61 81 42 0a 81 42")},
        converter_case{"two_byte_text_stripped", hex("82 e6 81 42"), hex("82 c9 82 e1 81 42")},
        converter_case{"two_byte_text_kept", hex("96 7b 81 42"), hex("96 7b 82 c9 82 e1 81 42")},
        converter_case{"three_byte_text_ending_in_front", hex("82 e6 61 81 42"),
                       hex("82 e6 61 82 c9 82 e1 81 42")},
        converter_case{"four_bytes_rewritten", hex("0a 0a 81 42"), hex("0a 0a 82 c9 82 e1 81 42")},
        // Many marks a block, and texts of one byte, two and four in no order.
        converter_case{
            "runs_of_short_segments",
            repeat(hex("61 62 81 42 82 a0 81 42 b1 81 42 61 81 42 82 c8 81 42 b1 b2 81 42"
                       " 82 e6 82 cb 81 42"),
                   64),
            repeat(hex("61 62 82 c9 82 e1 81 42 82 a0 82 c9 82 e1 81 42 b1 81 42 61 81 42"
                       " 82 c9 82 e1 81 42 b1 b2 82 c9 82 e1 81 42 82 c9 82 e1 81 42"),
                   64)},
        converter_case{"line_feed_stops_stripping", hex("82 c8 82 a0 0a 82 c5 82 b7 81 42"),
                       hex("82 c8 82 a0 0a 82 c9 82 e1 81 42")},
        converter_case{"terminators_in_a_row", hex("82 cd 82 a2 81 42 81 42"),
                       hex("82 cd 82 a2 82 c9 82 e1 81 42 81 42")},
        converter_case{
            "quote_after_mark",
            hex("82 cd 82 a2 81 42 0a 81 75 82 bb 82 a4 82 c5 82 b7 81 42 81 76"),
            hex("82 cd 82 a2 82 c9 82 e1 81 42 0a 81 75 82 bb 82 a4 82 c9 82 e1 81 42 81 76")},
        converter_case{"ellipsis", hex("82 c5 82 b7 82 c8 82 9f 81 63"), hex("82 c9 82 e1 81 63")},
        converter_case{"exclamation", hex("82 a2 82 ad 82 bc 82 c1 81 49"),
                       hex("82 a2 82 ad 82 c9 82 e1 81 49")},
        converter_case{"closing_bracket", hex("81 75 82 bb 82 a4 82 c5 82 b7 81 76"),
                       hex("81 75 82 bb 82 a4 82 c9 82 e1 81 76")},
        converter_case{"katakana", hex("82 c5 82 b7 81 42"), hex("83 6a 83 83 81 42"), 0, 2},
        converter_case{"nyah_converts_back_to_itself", hex("82 c9 82 e1 81 60 81 42"),
                       hex("82 c9 82 e1 81 60 81 42"), 1},
        converter_case{"katakana_nyano_grows", hex("83 6a 83 83 83 6d 81 42"),
                       hex("83 6a 83 83 83 6d 83 6a 83 83 83 6d 81 42"), 2, 2},
        converter_case{"myah_katakana", hex("82 c5 82 b7 81 42"), hex("83 7e 83 83 81 60 81 42"), 7,
                       2},
        converter_case{"trailing_text_unchanged", hex("82 c5 82 b7 82 e6 82 cb"),
                       hex("82 c5 82 b7 82 e6 82 cb")},
        converter_case{"empty_input", "", ""},
        converter_case{"zero_byte_dropped", hex("82 c5 00 82 b7 81 42"), hex("82 c9 82 e1 81 42")},
        converter_case{"terminator_across_zero", hex("61 62 81 00 42"),
                       hex("61 62 82 c9 82 e1 81 42")},
        converter_case{"zero_in_trailing_text", hex("00 61 00 00 62 00"), hex("61 62")},
        converter_case{"terminator_across_characters", hex("61 83 81 42"),
                       hex("61 83 82 c9 82 e1 81 42")},
        converter_case{"old_ending_across_characters", hex("8d 82 c8 81 42"),
                       hex("8d 82 c9 82 e1 81 42")},
        converter_case{"lead_byte_twice", hex("61 62 81 81 42"), hex("61 62 81 82 c9 82 e1 81 42")},
        converter_case{"crlf_is_ordinary_text", hex("82 c5 82 b7 0d 0a 81 42 1a 61"),
                       hex("82 c5 82 b7 0d 0a 82 c9 82 e1 81 42 1a 61")},
        converter_case{"long_chain", repeat(hex("82 c8"), 8141) + hex("81 42"),
                       hex("82 c9 82 e1 81 42")},
        converter_case{"limit_without_mark_then_end", repeat("a", read_limit),
                       repeat("a", read_limit)},
        converter_case{"limit_mark_completes_last_byte", repeat("a", read_limit - 1) + hex("81 42"),
                       repeat("a", read_limit - 1) + hex("82 c9 82 e1 81 42")},
        converter_case{"limit_longest_rewrite", repeat("a", read_limit - 1) + hex("81 42"),
                       repeat("a", read_limit - 1) + hex("82 c9 82 e1 81 60 81 42"), 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An input whose last segment runs over the limit, so the conversion must stop there.
struct limit_case {
    const char* name;
    std::string input;
    std::string written;  // what stays written before the abnormal end
};

class read_limit_cases : public ::testing::TestWithParam<limit_case> {};

// Segments completed before the long one must still reach the output, while nothing of the long
// one may, not even the part that was within the limit.
TEST_P(read_limit_cases, end_abnormally_and_drop_the_long_segment) {
    const auto& c = GetParam();
    const auto result = convert(c.input);
    EXPECT_EQ(result.end, stream_end::too_long);
    EXPECT_EQ(to_hex(result.output), to_hex(c.written));
}

// The boundary lies at the byte after read_limit, which must complete a mark. With read_limit - 1
// letters and 81 42, the 42 is that byte and the segment is converted, as a case further up shows.
// With read_limit letters, that byte is 81, which completes nothing, and the conversion ends.
// Exactly read_limit letters and then the end of the input are still accepted.
INSTANTIATE_TEST_SUITE_P(
    limits, read_limit_cases,
    ::testing::Values(
        limit_case{"one_byte_over_at_end", repeat("a", read_limit + 1), ""},
        limit_case{"mark_one_byte_too_late", repeat("a", read_limit) + hex("81 42"), ""},
        // The segments converted before the long one in the same block must still be written.
        limit_case{
            "segments_before_in_the_same_block",
            hex("82 c5 82 b7 81 42") + repeat("a", read_limit) + hex("81 42") + repeat("b", 1000),
            hex("82 c9 82 e1 81 42")},
        limit_case{"earlier_segments_stay", hex("61 62 81 42") + repeat("a", 20000) + hex("81 42"),
                   hex("61 62 82 c9 82 e1 81 42")},
        limit_case{"zero_bytes_do_not_count",
                   hex("61 62 81 42") + repeat(hex("61 00"), read_limit + 1),
                   hex("61 62 82 c9 82 e1 81 42")}),
    [](const auto& info) { return std::string(info.param.name); });

// Small blocks, and the program's blocks, with which the converter works in the output buffer.
constexpr std::array<std::size_t, 2> block_sizes{4096, io_block_size};

// The text after the limit is long on purpose: a converter that noticed the fault but went on
// reading would consume half a million bytes more.
TEST(read_limit, stops_reading_at_the_limit) {
    const std::string input = repeat("a", read_limit + 1) + repeat("b", 500000);
    for (const auto block : block_sizes) {
        std::vector<char> segment(segment_buffer_size(text_encoding::shift_jis)), in(block),
            out(block);
        // Reads are held to 4096 bytes with both block sizes, so the larger block cannot by itself
        // carry the source far beyond the limit.
        memory_source source(input, {4096});
        string_writer writer;
        EXPECT_EQ(convert_stream(source, writer, text_encoding::shift_jis, "x", {segment, in, out}),
                  stream_end::too_long);
        // Leaves room for the read in which the limit is passed, but not for reading on through
        // the b's.
        EXPECT_LT(source.consumed(), std::size_t{20000}) << block;
        EXPECT_EQ(writer.text, "") << block;
    }
}

// A failed write must end the conversion early and be told apart from the other ends. The input is
// 700000 bytes. With the ending x each sentence shrinks from 7 bytes to 4, so the output would be
// 400000 bytes, far beyond the 10000 the writer is given.
TEST(write_failure, stops_the_conversion) {
    const std::string input = repeat(hex("82 c5 82 b7 81 42 0a"), 100000);
    for (const auto block : block_sizes) {
        std::vector<char> segment(segment_buffer_size(text_encoding::shift_jis)), in(block),
            out(block);
        memory_source source(input, {4096});
        string_writer writer(10000);
        EXPECT_EQ(convert_stream(source, writer, text_encoding::shift_jis, "x", {segment, in, out}),
                  stream_end::write_failed);
        // Some input must be left unread, which shows that the loop stopped at the failure rather
        // than reporting it once everything was read.
        EXPECT_LT(source.consumed(), input.size()) << block;
    }
}

// A full read means more input is at hand, so only whole blocks go out; a short one, as from a
// pipe or a terminal, is written at once with all it completed. The output buffer is as large,
// relative to the blocks, as the program's.
TEST(block_writes, full_reads_write_whole_blocks) {
    // A segment has 6 bytes before and after conversion, so input and output are both 1200000
    // bytes long. That is no multiple of 4096: 3968 bytes remain after 292 blocks, so the final
    // write cannot be held to whole blocks.
    const auto input = repeat(hex("82 c5 82 b7 81 42"), 200000);  // です。
    const auto expected = repeat(hex("82 c9 82 e1 81 42"), 200000);
    for (const auto block : block_sizes) {
        std::vector<char> segment(segment_buffer_size(text_encoding::shift_jis)), in(block),
            out(4 * block);
        memory_source source(input);
        string_writer writer;
        EXPECT_EQ(convert_stream(source, writer, text_encoding::shift_jis, current_ending(0, 1),
                                 {segment, in, out}),
                  stream_end::normal);
        EXPECT_EQ(writer.text, expected) << block;
        // Stops the test here if nothing was written, as pop_back on an empty vector is undefined.
        ASSERT_FALSE(writer.write_sizes.empty());
        writer.write_sizes.pop_back();  // the end of the input writes what is left
        // A write may cover several blocks at once, so the size is checked as a multiple and not
        // for equality.
        for (const auto size : writer.write_sizes) EXPECT_EQ(size % block, 0) << block;
    }
}

TEST(block_writes, short_reads_write_all_they_complete) {
    // Each read ends right after a mark: 100 segments of 6 bytes, converted to 6 bytes each.
    const auto input = repeat(hex("82 c5 82 b7 81 42"), 2000);
    for (const auto block : block_sizes) {
        std::vector<char> segment(segment_buffer_size(text_encoding::shift_jis)), in(block),
            out(4 * block);
        // The 12000 bytes arrive in 20 reads of 600, each shorter than the block and so a short
        // read.
        memory_source source(input, {600});
        string_writer writer;
        EXPECT_EQ(convert_stream(source, writer, text_encoding::shift_jis, current_ending(0, 1),
                                 {segment, in, out}),
                  stream_end::normal);
        // Comparing the whole list also rules out writes that are joined, split or empty, and an
        // extra one at the end of the input, when nothing is left to write.
        EXPECT_EQ(writer.write_sizes, std::vector<std::size_t>(20, 600)) << block;
    }
}

// Two rows apply in turn, working back from the mark 81 49. First 82 cb is stripped, then the
// ending 82 bb 82 a4 82 a9 82 b5 82 e7 is replaced by its first six bytes. The replacement comes
// back as a piece of its own, so kept holds only the untouched text in front. Kept, replacement,
// ending and terminator, joined in that order, are the rewritten segment.
TEST(rewrite_ending, hands_back_the_pieces) {
    const auto segment = hex("61 82 bb 82 a4 82 a9 82 b5 82 e7 82 cb 81 49");
    const auto rewritten =
        rewrite_ending(built_in_table<shift_jis_text>, segment, shift_jis_text::mark_size, "E");
    EXPECT_EQ(rewritten.kept, "a");
    EXPECT_EQ(rewritten.replacement, hex("82 bb 82 a4 82 a9"));
    EXPECT_EQ(rewritten.ending, "E");
    EXPECT_EQ(rewritten.terminator, hex("81 49"));
}

}  // namespace
}  // namespace porope::test
