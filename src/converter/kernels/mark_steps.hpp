// The copy loop's steps (copy_loop.hpp) over a function that gives a block's marks: every form
// has one for Shift_JIS, whose marks are exact, and one for UTF-8, whose places are candidates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converter/kernels/mark_nibbles.hpp"
#include "converter/kernels/mask_bits.hpp"

namespace porope::mark_steps {

// A step whose marks are exact.
template <std::uint64_t (*marks)(const char*)>
struct exact {
    static constexpr bool confirms = false;
    static std::uint64_t candidates(const char* at) { return marks(at); }
    static bool confirm(const char*) { return true; }
    static constexpr bool counts_at_once = mask_bits::counts_at_once;
    static std::size_t count(std::uint64_t mask) { return mask_bits::count(mask); }
    static std::size_t lowest(std::uint64_t mask) { return mask_bits::lowest(mask); }
};

// A UTF-8 step whose places are candidates, each confirmed by its first byte.
template <std::uint64_t (*candidates_of)(const char*)>
struct utf8_candidates {
    static constexpr bool confirms = true;
    static std::uint64_t candidates(const char* at) { return candidates_of(at); }
    static bool confirm(const char* at) { return mark_nibbles::is_utf8_mark_start(at); }
    static constexpr bool counts_at_once = mask_bits::counts_at_once;
    static std::size_t count(std::uint64_t mask) { return mask_bits::count(mask); }
    static std::size_t lowest(std::uint64_t mask) { return mask_bits::lowest(mask); }
};

}  // namespace porope::mark_steps
