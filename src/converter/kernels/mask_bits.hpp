// The bit operations the copy loop does on a block's mask, for processors whose steps have no
// instructions of their own for them: the count of bits set and the place of the lowest.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace porope::mask_bits {

// Where the build's processor counts bits in one instruction or a few, the compiler's count;
// elsewhere (x86-64 without POPCNT) it would be a call per block, so the bits are summed in the
// word itself.
#if defined(__POPCNT__) || defined(__aarch64__) || defined(__ARM_NEON) || defined(__wasm__) || \
    defined(__riscv_zbb) || defined(__POWER8_VECTOR__)
inline constexpr bool counts_at_once = true;
inline std::size_t count(std::uint64_t mask) {
    return static_cast<std::size_t>(std::popcount(mask));
}
#else
inline constexpr bool counts_at_once = false;
inline std::size_t count(std::uint64_t mask) {
    mask -= (mask >> 1) & 0x5555555555555555;
    mask = (mask & 0x3333333333333333) + ((mask >> 2) & 0x3333333333333333);
    mask = (mask + (mask >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return static_cast<std::size_t>((mask * 0x0101010101010101) >> 56);
}
#endif

// The place of the lowest bit set; of 0, 63, a place in the block that the loop never reads.
inline std::size_t lowest(std::uint64_t mask) {
    return static_cast<std::size_t>(std::countr_zero(mask | std::uint64_t{1} << 63));
}

static_assert(std::countr_zero(std::uint64_t{1} << 63) == 63);

}  // namespace porope::mask_bits
