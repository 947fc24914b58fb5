// The marks of one 64-byte block in the portable kernels' two forms: a machine word at a time
// with integer operations, and byte by byte in plain loops that the compiler spreads over the
// vector unit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace porope {

// Bit i set when a mark starts at at[i]; each reads at[0] up to at[63 + mark size - 1].
std::uint64_t terminator_starts_words(const char* at);
std::uint64_t terminator_starts_bytes(const char* at);
std::uint64_t utf8_mark_starts_words(const char* at);
// The same, and rarely places that hold a mark's last two bytes but not its first.
std::uint64_t utf8_mark_candidates_bytes(const char* at);

}  // namespace porope
