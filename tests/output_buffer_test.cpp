#include <gtest/gtest.h>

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

}  // namespace
}  // namespace porope::test
