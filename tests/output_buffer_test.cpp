#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "converter/byte_io.hpp"
#include "memory_streams.hpp"

namespace porope::test {
namespace {

// Empty pieces are common (a rule without replacement); a default view has no pointer at all,
// which the sanitizer build reports if it reaches memcpy.
TEST(output_buffer, empty_pieces_write_nothing) {
    std::vector<char> storage(4);
    string_writer writer;
    output_buffer out(storage, writer);
    out.put(std::string_view{});
    out.put("ab");
    out.put(std::string_view{});
    out.put(nullptr, 0);
    out.put("cdefgh");
    out.put(std::string_view{});
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(writer.text, "abcdefgh");
}

// A step puts so many bytes, then flushes whole units or everything. The buffer holds 3 units.
constexpr std::size_t unit = 4096;

struct flush_step {
    std::size_t put;
    bool whole_units;
};

struct unit_case {
    const char* name;
    std::vector<flush_step> steps;
    std::vector<std::size_t> write_sizes;  // with a final flush of everything
};

std::ostream& operator<<(std::ostream& os, const unit_case& c) {
    return os << c.name;
}

class whole_unit_flushes : public testing::TestWithParam<unit_case> {};

TEST_P(whole_unit_flushes, write_whole_units_of_the_output_and_keep_the_order) {
    std::vector<char> storage(3 * unit);
    string_writer writer;
    output_buffer out(storage, writer, unit);
    std::string sent;
    for (const auto& step : GetParam().steps) {
        // Bytes that differ from one position to the next, so that a moved part shows.
        std::string piece;
        for (std::size_t i = 0; i < step.put; ++i) {
            piece += static_cast<char>('a' + (sent.size() + i) % 23);
        }
        out.put(piece);
        sent += piece;
        EXPECT_TRUE(step.whole_units ? out.flush_whole_units() : out.flush());
    }
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(writer.write_sizes, GetParam().write_sizes);
    EXPECT_EQ(writer.text, sent);
}

INSTANTIATE_TEST_SUITE_P(
    steps, whole_unit_flushes,
    testing::Values(unit_case{"part_unit_waits_for_the_next_write",
                              {{5000, true}, {4000, true}},
                              {4096, 4096, 808}},
                    unit_case{"less_than_a_unit_waits_whole", {{10, true}, {20, true}}, {30}},
                    unit_case{"whole_units_go_at_once", {{8192, true}}, {8192}},
                    unit_case{"units_are_counted_from_the_first_byte_written",
                              {{100, false}, {5000, true}},
                              {100, 3996, 1004}},
                    unit_case{"large_piece_goes_after_the_kept_part",
                              {{5000, true}, {20000, true}},
                              {4096, 904, 20000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random puts and flushes: the text arrives whole and in order, and every write made by a
// whole-unit flush ends on a unit boundary of the output, however the kept part moved.
TEST(output_buffer, random_flushes_keep_the_text_and_the_unit_boundaries) {
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        // Buffers of less than two units too, as the library's small blocks have.
        std::vector<char> storage(unit / 2 + random() % (3 * unit));
        string_writer writer;
        output_buffer out(storage, writer, unit);
        std::string sent;
        for (int step = 0; step < 30; ++step) {
            std::string piece(random() % (unit + 500), '\0');
            for (auto& c : piece)
                c = static_cast<char>('a' + (sent.size() + (&c - piece.data())) % 23);
            out.put(piece);
            sent += piece;
            const bool whole_units = random() % 4 != 0;
            const auto before = writer.text.size();
            ASSERT_TRUE(whole_units ? out.flush_whole_units() : out.flush());
            if (whole_units && writer.text.size() != before) {
                ASSERT_EQ(writer.text.size() % unit, 0u) << round << " " << step;
            }
        }
        ASSERT_TRUE(out.flush());
        ASSERT_EQ(writer.text, sent) << round;
    }
}

TEST(output_buffer, failed_whole_unit_write_is_reported) {
    std::vector<char> storage(3 * unit);
    string_writer writer(1000);
    output_buffer out(storage, writer, unit);
    out.put(std::string(5000, 'a'));
    EXPECT_FALSE(out.flush_whole_units());
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(writer.text, "");
}

}  // namespace
}  // namespace porope::test
