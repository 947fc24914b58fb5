// The converter reads in blocks, the plain model one byte at a time: however the input is
// split, the output and the way the conversion ends must be those of the model.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frontend/run.hpp"
#include "memory_streams.hpp"
#include "reference_model.hpp"
#include "test_bytes.hpp"
#include "text_generator.hpp"
#include "utf8_form.hpp"
#include "utf8_text.hpp"

namespace porope::test {
namespace {

stream_end model_end(bool normal) {
    return normal ? stream_end::normal : stream_end::too_long;
}

// Text built from the pieces that matter: marks, old endings, their halves, 00 and line feeds.
std::string random_text(std::mt19937& random, std::size_t pieces) {
    static const std::vector<std::string> alphabet = {
        hex("81 42"),       hex("81 63"),
        hex("81 49"),       hex("81 76"),
        hex("81 48"),       hex("81"),
        hex("42"),          hex("00"),
        hex("0a"),          "a",
        hex("82 c5 82 b7"), hex("82 c8"),
        hex("82 cc"),       hex("82 bb 82 a4 82 a9 82 b5 82 e7"),
        hex("82 c9 82 e1"), hex("81 60"),
        hex("82 be 82 d7"), hex("96 e7"),
        hex("83 6a 83 83"), hex("82"),
        hex("89 4a")};
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i) text += alphabet[pick(random)];
    return text;
}

std::vector<std::string> sample_inputs() {
    std::mt19937 random(20261220);
    std::vector<std::string> inputs = {
        "",
        hex("61 62 81 00 42"),
        hex("82 c5 82 b7 82 e6 82 cb 81 42 0a 82 bb 82 a4 82 a9 82 b5 82 e7 81 48"),
        repeat("a", read_limit),
        repeat("a", read_limit + 1),
        repeat("a", read_limit - 1) + hex("81 42") + "tail",
        repeat("a", read_limit) + hex("81 42"),
        repeat("a", read_limit - 2) + hex("81 00 00 42 82 c5 82 b7 81 42"),
        repeat(hex("82 c8"), 8141) + hex("81 42"),
        repeat(hex("61 81 42"), 3000),
    };
    for (int i = 0; i < 40; ++i) inputs.push_back(random_text(random, 200));
    // Long segments built from the same pieces, to reach the limit from every side.
    for (int i = 0; i < 6; ++i) inputs.push_back(repeat("b", 16270) + random_text(random, 12));
    return inputs;
}

std::vector<std::vector<std::size_t>> chunk_patterns() {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> size(1, 40);
    std::vector<std::size_t> random_sizes(97);
    for (auto& s : random_sizes) s = size(random);
    return {{}, {1}, {2}, {3}, {5, 1, 7}, {4095}, {16283, 1, 2}, random_sizes};
}

// Input and output block sizes: small blocks, the program's own, input and output blocks of the
// same size, and an output buffer that fills up in the middle of input blocks.
struct block_sizes {
    std::size_t in;
    std::size_t out;
};
const std::vector<block_sizes> block_size_pairs = {{4096, 4096},
                                                   {io_block_size, output_block_size},
                                                   {io_block_size, io_block_size},
                                                   {65536, 33000}};

void expect_model_output(std::string_view input, int choice, int form,
                         const std::vector<std::vector<std::size_t>>& patterns,
                         text_encoding encoding = text_encoding::shift_jis) {
    const auto expected = reference_convert(input, choice, form, encoding);
    for (const auto& blocks : block_size_pairs) {
        for (const auto& chunks : patterns) {
            const auto got = convert(encoding, input, choice, form, chunks, blocks.in, blocks.out);
            ASSERT_EQ(got.end, model_end(expected.normal_end))
                << "input " << to_hex(input.substr(0, 64)) << " blocks " << blocks.in;
            ASSERT_EQ(got.output, expected.output)
                << "input " << to_hex(input.substr(0, 64)) << " chunks " << chunks.size()
                << " blocks " << blocks.in << "/" << blocks.out;
        }
    }
}

TEST(chunking, every_split_matches_the_plain_model) {
    for (const auto& input : sample_inputs()) {
        for (int choice : {0, 1, 7}) expect_model_output(input, choice, 1, chunk_patterns());
    }
}

std::vector<std::string> utf8_sample_inputs() {
    std::mt19937 random(20261221);
    std::vector<std::string> inputs = {
        "",
        hex("61 62 e3 00 80 00 82"),
        "ですよね。\nそうかしら？みゃ〜！",
        repeat("a", read_limit),
        repeat("a", read_limit + 1),
        repeat("ｱ", read_limit - 1) + "。tail",
        repeat("ｱ", read_limit) + "。",
        repeat("😀", 8141) + hex("e3 00 80 00 82") + "です。",
        repeat("な", 8141) + "。",
        repeat("a。", 3000),
    };
    for (int i = 0; i < 40; ++i) inputs.push_back(utf8_random_text(random, 200));
    // Long segments built from the same pieces, to reach the limit from every side: in bytes, in
    // half-width katakana and in characters that count two.
    for (int i = 0; i < 4; ++i) inputs.push_back(repeat("b", 16270) + utf8_random_text(random, 12));
    for (int i = 0; i < 4; ++i) inputs.push_back(repeat("ｱ", 16270) + utf8_random_text(random, 12));
    for (int i = 0; i < 4; ++i) inputs.push_back(repeat("あ", 8135) + utf8_random_text(random, 12));
    return inputs;
}

TEST(chunking, every_split_of_utf8_text_matches_the_plain_model) {
    for (const auto& input : utf8_sample_inputs()) {
        for (int choice : {0, 1, 7}) {
            expect_model_output(input, choice, 1, chunk_patterns(), text_encoding::utf8);
        }
    }
}

// Every shape of generated text, long enough for several blocks and many long segments.
class generated_chunking : public testing::TestWithParam<bench::shape_name> {};

TEST_P(generated_chunking, matches_the_plain_model) {
    const std::vector<std::vector<std::size_t>> patterns = {{}, {1}, {3}, {4095}, {16283, 1, 2}};
    // The model strips a long chain in quadratic time, so that shape gets a few segments only.
    const bool chain = GetParam().shape == bench::text_shape::long_chain;
    const auto input = bench::generate_text(GetParam().shape, chain ? 40000 : 300000);
    expect_model_output(input, 0, 1, patterns);
    expect_model_output(input, 7, 2, patterns);
    const auto utf8_input = bench::utf8_form(input);
    expect_model_output(utf8_input, 0, 1, patterns, text_encoding::utf8);
    expect_model_output(utf8_input, 7, 2, patterns, text_encoding::utf8);
}

INSTANTIATE_TEST_SUITE_P(shapes, generated_chunking, testing::ValuesIn(bench::text_shapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Every terminator starts in the last byte of a 64-byte block and ends in the next one, so the
// output buffer always fills up between the two bytes of a terminator.
TEST(chunking, output_full_inside_a_terminator_changes_nothing) {
    const std::string input =
        std::string(63, 'a') + repeat("\x81\x42" + std::string(62, 'a'), 3000);
    const auto expected = reference_convert(input, 7, 1);
    for (const auto& blocks : block_size_pairs) {
        EXPECT_EQ(convert(input, 7, 1, {}, blocks.in, blocks.out).output, expected.output)
            << blocks.in << "/" << blocks.out;
    }
}

TEST(chunking, small_output_blocks_change_nothing) {
    const auto input = repeat(hex("82 c5 82 b7 81 42 61 81 42 0a"), 5000);
    const auto expected = reference_convert(input, 3, 2);
    for (std::size_t block : {1, 2, 7, 64, 65536}) {
        EXPECT_EQ(convert(input, 3, 2, {}, block).output, expected.output) << block;
    }
}

}  // namespace
}  // namespace porope::test
