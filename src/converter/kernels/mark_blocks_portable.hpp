// The marks of one 64-byte block in the portable kernels' two forms: a machine word at a time
// with integer operations, and byte by byte in plain loops that the compiler spreads over the
// vector unit; and the copy loop's steps over them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converter/kernels/mark_nibbles.hpp"
#include "converter/kernels/mask_bits.hpp"

namespace porope {

// Bit i set when a mark starts at at[i]; each reads at[0] up to at[63 + mark size - 1].
std::uint64_t terminator_starts_words(const char* at);
std::uint64_t terminator_starts_bytes(const char* at);
std::uint64_t utf8_mark_starts_words(const char* at);
// The same, and rarely places that hold a mark's last two bytes but not its first.
std::uint64_t utf8_mark_candidates_bytes(const char* at);

namespace portable_steps {

// A step whose marks are exact, found by a call: the vectorised byte loops stay as the compiler
// built them, and the tests hold those very functions to the reference.
template <std::uint64_t (*marks)(const char*)>
struct step {
    static constexpr bool confirms = false;
    static std::uint64_t candidates(const char* at) { return marks(at); }
    static bool confirm(const char*) { return true; }
    static constexpr bool counts_at_once = mask_bits::counts_at_once;
    static std::size_t count(std::uint64_t mask) { return mask_bits::count(mask); }
    static std::size_t lowest(std::uint64_t mask) { return mask_bits::lowest(mask); }
};

// A UTF-8 step whose places are candidates, each confirmed by its first byte.
template <std::uint64_t (*candidates_of)(const char*)>
struct utf8_candidate_step {
    static constexpr bool confirms = true;
    static std::uint64_t candidates(const char* at) { return candidates_of(at); }
    static bool confirm(const char* at) { return mark_nibbles::is_utf8_mark_start(at); }
    static constexpr bool counts_at_once = mask_bits::counts_at_once;
    static std::size_t count(std::uint64_t mask) { return mask_bits::count(mask); }
    static std::size_t lowest(std::uint64_t mask) { return mask_bits::lowest(mask); }
};

}  // namespace portable_steps
}  // namespace porope
