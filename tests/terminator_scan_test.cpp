/*
 * Compares the versions of the terminator scan that the running processor can execute with a slow
 * reference that looks at one byte at a time. A scan takes blocks of scan_width bytes and writes
 * one 64-bit mask for each, with bit i set when a two-byte terminator starts at byte i. The inputs
 * are random bytes full of near misses, pairs that straddle two blocks, and text without a lead
 * byte. The version chosen as fastest must be among those compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "converter/kernels/terminator_scan.hpp"

namespace porope::test {
namespace {

struct named_scan {
    const char* name;
    terminator_scan scan;
};

std::vector<named_scan> scans_of_this_processor() {
    std::vector<named_scan> scans{{"portable", scan_terminators_portable}};
#if defined(__x86_64__) || defined(_M_X64)
    scans.push_back({"sse2", scan_terminators_sse2});
    // AVX2 is missing on some x86-64 processors, where calling this version would stop the tests
    // with an illegal instruction. SSE2 belongs to the base instruction set and needs no check.
    if (processor_has_avx2()) scans.push_back({"avx2", scan_terminators_avx2});
#endif
    return scans;
}

// Bytes that make terminators, near misses and their parts common: the lead, every byte
// next to a second byte in value, and the second bytes themselves.
std::string terminator_rich_bytes(std::size_t size, std::uint32_t seed) {
    std::string alphabet = "\x81\x81\x81\x82";
    for (auto t : terminators) {
        // For 。 (81 42) these five lines add 42, 41, 43, c2 and 52, so a scan that ignores a bit
        // or is off by one in a range marks a false start.
        alphabet += t[1];
        alphabet += static_cast<char>(t[1] - 1);
        alphabet += static_cast<char>(t[1] + 1);
        alphabet += static_cast<char>(t[1] | 0x80);
        alphabet += static_cast<char>(t[1] ^ 0x10);
    }
    // The generator is fixed by the standard, so the seed printed with a failure brings the same
    // bytes back.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = alphabet[random() % alphabet.size()];
    return bytes;
}

// Needs one readable byte after the block, because position 63 looks at the byte that follows it.
std::uint64_t expected_mask(const std::string& bytes, std::size_t block) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < scan_width; ++i) {
        const std::size_t at = block * scan_width + i;
        // The cast matters where char is signed: a byte from 80 up would otherwise index in front
        // of the table.
        const bool start = bytes[at] == terminator_lead &&
                           is_terminator_tail[static_cast<unsigned char>(bytes[at + 1])];
        // The one has to be 64 bits wide, as shifting an int this far is undefined from bit 32 on.
        if (start) mask |= std::uint64_t{1} << i;
    }
    return mask;
}

TEST(terminator_scan, every_version_marks_exactly_the_terminator_starts) {
    constexpr std::size_t blocks = 257;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const auto bytes = terminator_rich_bytes(blocks * scan_width + 1, seed);
        for (const auto& [name, scan] : scans_of_this_processor()) {
            std::vector<std::uint64_t> masks(blocks);
            scan(bytes.data(), blocks, masks.data());
            for (std::size_t k = 0; k < blocks; ++k) {
                ASSERT_EQ(masks[k], expected_mask(bytes, k))
                    << name << " seed " << seed << " block " << k;
            }
        }
    }
}

// The last position of a block needs the first byte of the next one.
TEST(terminator_scan, sees_a_terminator_across_the_end_of_a_block) {
    for (auto t : terminators) {
        std::string bytes(2 * scan_width + 1, 'a');
        bytes[scan_width - 1] = t[0];
        bytes[scan_width] = t[1];
        // This pair ends in the extra byte after the last block, which belongs to no mask but
        // decides bit 63 of the second one.
        bytes[2 * scan_width - 1] = t[0];
        bytes[2 * scan_width] = t[1];
        for (const auto& [name, scan] : scans_of_this_processor()) {
            std::uint64_t masks[2] = {};
            scan(bytes.data(), 2, masks);
            EXPECT_EQ(masks[0], std::uint64_t{1} << 63) << name;
            EXPECT_EQ(masks[1], std::uint64_t{1} << 63) << name;
        }
    }
}

// Second bytes without a lead byte anywhere: every mask is written, and is empty.
TEST(terminator_scan, clears_the_masks_of_text_without_lead_bytes) {
    std::string bytes;
    while (bytes.size() < 40 * scan_width + 1) {
        for (auto t : terminators) bytes += t[1];
        bytes += "\x82\xa0";
    }
    for (const auto& [name, scan] : scans_of_this_processor()) {
        // The masks start out full of ones, so a block skipped for want of a lead byte would keep
        // them and fail.
        std::vector<std::uint64_t> masks(40, ~std::uint64_t{0});
        scan(bytes.data(), masks.size(), masks.data());
        for (std::size_t k = 0; k < masks.size(); ++k) EXPECT_EQ(masks[k], 0u) << name << " " << k;
    }
}

TEST(terminator_scan, fastest_is_one_of_this_processor) {
    const auto fastest = fastest_terminator_scan();
    bool found = false;
    for (const auto& entry : scans_of_this_processor()) found = found || entry.scan == fastest;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace porope::test
