// Every scan kernel of the build that this processor runs, in both encodings, held to one
// plain reference: random blocks, each mark at every place of a block and across its end,
// every byte value, and no read past the bytes a scan may read.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/kernels/terminator_scan.hpp"
#include "guard_page.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

struct scan_family {
    const char* encoding;
    std::span<const scan_kernel> kernels;
    std::span<const std::string_view> marks;
    std::size_t mark_size;
    terminator_scan fastest;
};

std::vector<scan_family> families() {
    return {
        {"shift_jis", terminator_scans(), terminators, 2, fastest_terminator_scan()},
        {"utf8", utf8_mark_scans(), utf8_terminators, 3, fastest_utf8_mark_scan()},
    };
}

// The reference: a bit for each place where the bytes begin with a mark.
std::vector<std::uint64_t> reference_masks(const scan_family& family, std::string_view bytes,
                                           std::size_t blocks) {
    std::vector<std::uint64_t> masks(blocks);
    for (std::size_t at = 0; at < blocks * scan_width; ++at) {
        for (auto mark : family.marks) {
            if (bytes.substr(at).starts_with(mark)) masks[at / scan_width] |= 1ull << at % 64;
        }
    }
    return masks;
}

// The bytes a scan of the blocks may read: the blocks and a mark less one byte beyond them.
std::size_t readable_size(const scan_family& family, std::size_t blocks) {
    return blocks * scan_width + family.mark_size - 1;
}

void expect_reference(const scan_family& family, std::string_view bytes, std::size_t blocks,
                      const std::string& what) {
    const auto expected = reference_masks(family, bytes, blocks);
    for (const auto& [name, scan] : family.kernels) {
        std::vector<std::uint64_t> masks(blocks, 0x5555555555555555);
        scan(bytes.data(), blocks, masks.data());
        for (std::size_t k = 0; k < blocks; ++k) {
            ASSERT_EQ(masks[k], expected[k])
                << family.encoding << " " << name << " " << what << " block " << k << ": "
                << to_hex(bytes.substr(k * scan_width, scan_width + family.mark_size - 1));
        }
    }
}

// The marks' bytes, their neighbours in value and with a bit turned, and a few others: so that
// marks, near misses and parts of marks are common.
std::string mark_rich_alphabet(const scan_family& family) {
    std::string alphabet = "a\n\x82\x80\xe3";
    for (auto mark : family.marks) {
        for (const char byte : mark) {
            for (const int change : {0, 0, 1, -1}) alphabet += static_cast<char>(byte + change);
            alphabet += static_cast<char>(byte ^ 0x80);
            alphabet += static_cast<char>(byte ^ 0x10);
        }
    }
    return alphabet;
}

std::string random_bytes(std::size_t size, std::string_view alphabet, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) {
        byte = alphabet.empty() ? static_cast<char>(random() & 0xff)
                                : alphabet[random() % alphabet.size()];
    }
    return bytes;
}

TEST(scan_kernels, mark_random_blocks_as_the_reference_does) {
    constexpr std::size_t blocks = 67;
    for (const auto& family : families()) {
        const std::string alphabets[] = {mark_rich_alphabet(family), ""};
        for (const auto& alphabet : alphabets) {
            for (std::uint32_t seed = 1; seed <= 12; ++seed) {
                const auto bytes = random_bytes(readable_size(family, blocks), alphabet, seed);
                expect_reference(family, bytes, blocks,
                                 (alphabet.empty() ? "any bytes, seed " : "mark bytes, seed ") +
                                     std::to_string(seed));
            }
        }
    }
}

// Each mark alone at every place of two blocks, up to the last, where it reaches past them;
// on a filler of plain bytes and on one of the mark's own first byte.
TEST(scan_kernels, find_each_mark_at_every_place) {
    constexpr std::size_t blocks = 2;
    for (const auto& family : families()) {
        for (auto mark : family.marks) {
            for (const char filler : {'a', mark[0]}) {
                for (std::size_t at = 0; at < blocks * scan_width; ++at) {
                    std::string bytes(readable_size(family, blocks), filler);
                    bytes.replace(at, mark.size(), mark);
                    expect_reference(family, bytes, blocks,
                                     "mark " + to_hex(mark) + " at " + std::to_string(at));
                }
            }
        }
    }
}

// A mark cut short by the end of what a scan may read, and one cut by a changed last byte, is
// no mark.
TEST(scan_kernels, pass_over_marks_cut_short) {
    constexpr std::size_t blocks = 3;
    for (const auto& family : families()) {
        for (auto mark : family.marks) {
            for (std::size_t cut = 1; cut < mark.size(); ++cut) {
                for (std::size_t at = 0; at + cut <= readable_size(family, blocks); ++at) {
                    std::string bytes(readable_size(family, blocks), 'a');
                    bytes.replace(at, cut, mark.substr(0, cut));
                    expect_reference(family, bytes, blocks,
                                     "part of " + to_hex(mark) + " at " + std::to_string(at));
                }
            }
        }
    }
}

// Every byte value after the first bytes of each mark.
TEST(scan_kernels, tell_marks_from_every_other_last_byte) {
    for (const auto& family : families()) {
        std::string bytes;
        for (unsigned value = 0; value < 256; ++value) {
            for (auto mark : family.marks) {
                bytes += mark.substr(0, family.mark_size - 1);
                bytes += static_cast<char>(value);
            }
        }
        const std::size_t blocks = bytes.size() / scan_width;
        bytes.resize(readable_size(family, blocks));
        expect_reference(family, bytes, blocks, "all byte values");
    }
}

// Masks are written whether or not anything was found.
TEST(scan_kernels, clear_the_masks_of_text_without_marks) {
    constexpr std::size_t blocks = 40;
    for (const auto& family : families()) {
        std::string bytes;
        while (bytes.size() < readable_size(family, blocks)) {
            for (auto mark : family.marks) bytes += mark.substr(1);
            bytes += "\x82\xa0";
        }
        expect_reference(family, bytes, blocks, "second bytes only");
    }
}

// The text ends right at a page that may not be read, so a read past what a scan may read
// ends the test. The text is all marks, so every scan looks at every byte it may.
TEST(scan_kernels, read_nothing_past_the_last_mark_byte) {
    guard_page guarded;
    ASSERT_TRUE(guarded.ready());
    for (const auto& family : families()) {
        for (std::size_t blocks = 1; blocks <= 4; ++blocks) {
            const std::size_t size = readable_size(family, blocks);
            std::string bytes;
            while (bytes.size() < size) bytes += family.marks[blocks % family.marks.size()];
            bytes.resize(size);
            expect_reference(family, guarded.place(bytes), blocks, "at a guard page");
        }
    }
}

TEST(scan_kernels, fastest_is_the_last_of_the_build) {
    for (const auto& family : families()) {
        bool found = false;
        for (const auto& kernel : family.kernels) found = found || kernel.scan == family.fastest;
        EXPECT_TRUE(found) << family.encoding;
        EXPECT_EQ(family.kernels.back().scan, family.fastest) << family.encoding;
    }
}

}  // namespace
}  // namespace porope::test
