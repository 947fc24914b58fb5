/*
 * Holds the program's code page 932 table to iconv over the basic plane, and spot-checks that it
 * gives no code above it. Both sides become hex text, with "none" for a character without a code,
 * so a character that only one side knows is a mismatch too.
 */
#include <gtest/gtest.h>

#include <string>

#include "converter/tables/cp932_encoding.hpp"
#include "converter/tables/utf8_spelling.hpp"
#include "iconv_text.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

std::string table_bytes(char32_t code_point) {
    const auto code = cp932_code(code_point);
    if (!code) return "none";
    std::string bytes;
    // A code above 0xff is two bytes, high byte first: 0x82a0 gives 82 a0, while 0x41 gives 41
    // alone.
    if (*code > 0xff) bytes.push_back(static_cast<char>(*code >> 8));
    bytes.push_back(static_cast<char>(*code & 0xff));
    return to_hex(bytes);
}

// The table in the tree must say what iconv says, for every character of the plane that holds
// all of code page 932.
TEST(cp932_encoding, matches_iconv_for_every_character_of_the_basic_plane) {
    int checked = 0;
    for (char32_t code_point = 0; code_point <= 0xffff; ++code_point) {
        // Surrogates are not characters and have no UTF-8 form to hand to iconv.
        if (code_point >= 0xd800 && code_point <= 0xdfff) continue;
        char utf8[4];
        const auto iconv_bytes = utf8_to_cp932({utf8, put_utf8(code_point, utf8)});
        const std::string expected = iconv_bytes ? to_hex(*iconv_bytes) : "none";
        ASSERT_EQ(table_bytes(code_point), expected)
            << "U+" << std::hex << static_cast<unsigned>(code_point);
        ++checked;
    }
    EXPECT_EQ(checked, 0x10000 - 0x800);
}

TEST(cp932_encoding, beyond_the_basic_plane_nothing_is_written) {
    for (const char32_t code_point : {0x10000u, 0x1f431u, 0xe0041u, 0x10ffffu}) {
        EXPECT_FALSE(cp932_code(code_point)) << std::hex << static_cast<unsigned>(code_point);
    }
}

}  // namespace
}  // namespace porope::test
