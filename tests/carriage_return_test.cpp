// The stream layer's part of Windows text mode: no carriage return survives, wherever it stands,
// and every other byte keeps its place in order.
#include <gtest/gtest.h>

#include <string>

#include "frontend/file_streams.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

struct carriage_return_case {
    const char* name;
    std::string in;
    std::string out;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const carriage_return_case& c) {
    return os << c.name;
}

class carriage_returns : public ::testing::TestWithParam<carriage_return_case> {};

TEST_P(carriage_returns, are_all_dropped) {
    const auto& c = GetParam();
    // The bytes are dropped in place, so the work is done on a copy and the case stays as given.
    std::string bytes = c.in;
    bytes.push_back('!');  // a guard: nothing is touched beyond the given size
    const auto kept = drop_carriage_returns(bytes.data(), c.in.size());
    // Only the first kept bytes are the result; what lies between them and the guard is left over
    // and not compared.
    EXPECT_EQ(to_hex(bytes.substr(0, kept)), to_hex(c.out));
    EXPECT_EQ(bytes.back(), '!');
}

// In inside_a_mark, the dropped byte stood between 81 and 42, which then meet as a whole mark. In
// runs_and_singles, ten bytes shrink to four.
INSTANTIATE_TEST_SUITE_P(
    text_mode, carriage_returns,
    ::testing::Values(carriage_return_case{"empty", "", ""},
                      carriage_return_case{"none", hex("82 c5 82 b7 81 42 0a"),
                                           hex("82 c5 82 b7 81 42 0a")},
                      carriage_return_case{"only", hex("0d 0d 0d"), ""},
                      carriage_return_case{"first", hex("0d 61 62"), "ab"},
                      carriage_return_case{"last", hex("61 62 0d"), "ab"},
                      carriage_return_case{"inside_a_mark", hex("81 0d 42"), hex("81 42")},
                      carriage_return_case{"runs_and_singles", hex("61 0d 0d 62 0d 63 0d 0d 0d 0a"),
                                           hex("61 62 63 0a")},
                      carriage_return_case{"other_control_bytes_stay", hex("00 0b 0c 0e 1a 0a"),
                                           hex("00 0b 0c 0e 1a 0a")}),
    [](const auto& info) { return std::string(info.param.name); });

// The 14286 steps where i is a multiple of 7 add two carriage returns and nothing to keep; the
// other 85714 add two letters and one. So 285714 bytes go in and 171428 must come out.
TEST(carriage_returns_in_a_large_block, go_in_one_pass) {
    std::string bytes;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        bytes += i % 7 == 0 ? "\r\r" : "ab\r";
        expected += i % 7 == 0 ? "" : "ab";
    }
    bytes.resize(drop_carriage_returns(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace porope::test
