// Endings of the user's own, from empty to the longest, in both encodings: however the input is
// split and whichever way the converter copies, the output is the plain model's.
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

namespace porope::test {
namespace {

struct ending_case {
    const char* name;
    text_encoding encoding;
    std::string ending;
};

std::ostream& operator<<(std::ostream& os, const ending_case& c) {
    return os << c.name;
}

// Empty, just past one store of the ending, and the longest: 16 characters of the most bytes.
const std::vector<ending_case>& ending_cases() {
    static const std::vector<ending_case> cases = {
        {"empty", text_encoding::shift_jis, ""},
        {"ascii_16", text_encoding::shift_jis, "nyanyanyanyanyan"},
        {"bytes_17", text_encoding::shift_jis, repeat(hex("82 c9"), 8) + "!"},
        {"bytes_31", text_encoding::shift_jis, repeat(hex("83 6a"), 15) + "~"},
        {"longest", text_encoding::shift_jis, repeat(hex("82 c9 82 e1"), 8)},
        {"with_a_mark", text_encoding::shift_jis, hex("82 c9 82 e1 81 42 82 c9 82 e1")},
        {"empty_utf8", text_encoding::utf8, ""},
        {"bytes_17_utf8", text_encoding::utf8, repeat("a", 17)},
        {"bytes_48_utf8", text_encoding::utf8, repeat(hex("e3 81 ab"), 16)},
        {"bytes_63_utf8", text_encoding::utf8, repeat(hex("f0 9f 90 b1"), 15) + hex("e3 83 a3")},
        {"longest_utf8", text_encoding::utf8, repeat(hex("f0 9f 90 b1"), 16)},
    };
    return cases;
}

std::string inputs_in(text_encoding encoding) {
    // Generated prose and short segments, then a segment as long as one can be.
    const std::string text = bench::generate_text(bench::text_shape::realistic, 200000) +
                             bench::generate_text(bench::text_shape::dense_marks, 60000) +
                             hex("81 42") + repeat("a", read_limit - 5) + hex("82 c5 82 b7 81 42");
    return encoding == text_encoding::utf8 ? bench::utf8_form(text) : text;
}

std::vector<std::size_t> random_splits(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> size(1, 5000);
    std::vector<std::size_t> sizes(61);
    for (auto& s : sizes) s = size(random);
    return sizes;
}

// Small buffers take the general path; the others copy in place.
struct block_sizes {
    std::size_t in;
    std::size_t out;
};
constexpr block_sizes block_size_pairs[] = {
    {4096, 4096}, {65536, 33000}, {65536, 2 * 65536}, {io_block_size, output_block_size}};

class own_endings : public testing::TestWithParam<ending_case> {};

TEST_P(own_endings, match_the_plain_model_however_split) {
    const auto& c = GetParam();
    const auto input = inputs_in(c.encoding);
    const auto expected = reference_convert_with_ending(input, c.ending, c.encoding);
    ASSERT_TRUE(expected.normal_end);
    const std::vector<std::vector<std::size_t>> splits = {
        {}, {1, 2, 3}, random_splits(1), random_splits(2)};
    for (const auto& blocks : block_size_pairs) {
        for (const auto& chunks : splits) {
            const auto got =
                convert_with_ending(c.encoding, input, c.ending, chunks, blocks.in, blocks.out);
            EXPECT_EQ(got.end, stream_end::normal);
            ASSERT_EQ(got.output, expected.output)
                << "blocks " << blocks.in << "/" << blocks.out << " chunks " << chunks.size();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(endings, own_endings, testing::ValuesIn(ending_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace porope::test
