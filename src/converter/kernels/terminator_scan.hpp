// Finding where terminators start, 64 bytes at a time, with the widest vector unit the
// processor has: the two-byte Shift_JIS marks, and the three-byte UTF-8 ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_tables.hpp"

namespace porope {

inline constexpr std::size_t scan_width = 64;

// Second bytes of the terminators; the first byte is always terminator_lead.
inline constexpr std::array<bool, 256> is_terminator_tail = [] {
    std::array<bool, 256> tails{};
    for (auto t : terminators) tails[static_cast<unsigned char>(t[1])] = true;
    return tails;
}();

// Bit i of masks[k] is set when a terminator starts at begin[scan_width * k + i]. Reads
// begin[0] up to and including begin[scan_width * blocks + mark size - 2], the bytes beyond
// the blocks that a mark starting in them needs.
using terminator_scan = void (*)(const char* begin, std::size_t blocks, std::uint64_t* masks);

// The portable scans, in two forms: a machine word at a time with integer operations, for
// processors without a vector unit; and byte by byte in plain loops that the compiler spreads
// over the vector unit.
void scan_terminators_words(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_terminators_bytes(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_utf8_marks_words(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_utf8_marks_bytes(const char* begin, std::size_t blocks, std::uint64_t* masks);

// The fastest scan this processor runs, chosen once: the last of the lists below.
terminator_scan fastest_terminator_scan();
terminator_scan fastest_utf8_mark_scan();

struct scan_kernel {
    const char* name;
    terminator_scan scan;
};

// Every scan of this build that this processor runs, the portable ones first and the fastest
// last: for the tests, which hold each to the same results, and for the benchmark.
std::span<const scan_kernel> terminator_scans();
std::span<const scan_kernel> utf8_mark_scans();

}  // namespace porope
