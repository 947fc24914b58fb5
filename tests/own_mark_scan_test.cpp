// Every scan of a style's own marks that this processor runs, held to one plain reference: a
// bit wherever the last byte of a mark stands with the byte before it (at a block's first
// byte, only the first block's byte before is taken to match), on random bytes of the marks'
// pieces, for marks of one to four bytes and the line ends, and no read past the blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "converter/kernels/own_mark_scan.hpp"
#include "guard_page.hpp"

namespace porope::test {
namespace {

std::vector<std::uint64_t> reference_masks(std::span<const std::string_view> marks,
                                           std::string_view bytes, std::size_t blocks) {
    std::vector<std::uint64_t> masks(blocks);
    for (std::size_t at = 0; at < 64 * blocks; ++at) {
        for (const auto mark : marks) {
            const bool last = bytes[at] == mark.back();
            const bool before =
                mark.size() == 1 || at == 0 || bytes[at - 1] == mark[mark.size() - 2];
            if (last && before) masks[at / 64] |= std::uint64_t{1} << at % 64;
        }
    }
    return masks;
}

void expect_reference(std::span<const std::string_view> marks, std::string_view bytes,
                      std::size_t blocks) {
    const own_mark_bytes table(marks);
    const auto expected = reference_masks(marks, bytes, blocks);
    for (const auto& [name, scan] : own_mark_scans()) {
        std::vector<std::uint64_t> masks(blocks, 0x5555555555555555);
        scan(bytes.data(), blocks, table, masks.data());
        for (std::size_t k = 0; k < blocks; ++k) {
            ASSERT_EQ(masks[k], expected[k]) << name << " block " << k;
        }
    }
}

const std::vector<std::vector<std::string_view>> mark_sets = {
    {"\xe3\x80\x82", "\xef\xbc\x9f", "\r\n", "\n"},  // 。 ？ and the line ends
    {"!", "?", "\x81\x42"},                          // ! ? and 。 in Shift_JIS
    {"\xf0\x9f\x90\x88", "\xe2\x80\xa6", "w"},       // 🐈 … w
    {"\xe3\x80\x82", "\xe3\x80\x8d", "\xe2\x80\xa6", "\xef\xbc\x81", "\xef\xbc\x9f"},
};

TEST(own_mark_scans, agree_with_the_reference_on_random_bytes) {
    std::mt19937 random(20270104);
    for (const auto& marks : mark_sets) {
        std::string pieces;
        for (const auto mark : marks) pieces += mark;
        pieces += "\x80\xe3\xbc";
        for (int round = 0; round < 200; ++round) {
            const std::size_t blocks = random() % 5 + 1;
            std::string bytes(64 * blocks, 'a');
            for (auto& byte : bytes) {
                byte = random() % 3 == 0 ? static_cast<char>(random())
                                         : pieces[random() % pieces.size()];
            }
            expect_reference(marks, bytes, blocks);
        }
    }
}

TEST(own_mark_scans, read_no_byte_past_the_blocks) {
    guard_page guard;
    ASSERT_TRUE(guard.ready());
    for (const auto& marks : mark_sets) {
        std::string bytes;
        while (bytes.size() < 128) {
            for (const auto mark : marks) bytes += mark;
        }
        bytes.resize(128);
        expect_reference(marks, guard.place(bytes), 2);
    }
}

}  // namespace
}  // namespace porope::test
