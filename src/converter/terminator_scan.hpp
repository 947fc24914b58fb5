// Finding where terminators start, 64 bytes at a time, with the widest vector unit the
// processor has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "converter/dialect_tables.hpp"

namespace porope {

inline constexpr std::size_t scan_width = 64;

// Second bytes of the terminators; the first byte is always terminator_lead.
inline constexpr std::array<bool, 256> is_terminator_tail = [] {
    std::array<bool, 256> tails{};
    for (auto t : terminators) tails[static_cast<unsigned char>(t[1])] = true;
    return tails;
}();

// Bit i of masks[k] is set when a terminator starts at begin[scan_width * k + i]. Reads
// begin[0] up to and including begin[scan_width * blocks], one byte beyond the blocks.
using terminator_scan = void (*)(const char* begin, std::size_t blocks, std::uint64_t* masks);

void scan_terminators_portable(const char* begin, std::size_t blocks, std::uint64_t* masks);
#if defined(__x86_64__) || defined(_M_X64)
void scan_terminators_sse2(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_terminators_avx2(const char* begin, std::size_t blocks, std::uint64_t* masks);
bool processor_has_avx2();
#endif

// The fastest scan this processor runs, chosen once.
terminator_scan fastest_terminator_scan();

}  // namespace porope
