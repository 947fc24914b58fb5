// The marks of one 64-byte block with WebAssembly SIMD128, for the scans and the copy loop's
// SIMD128 form: one swizzle by a byte's low nibble names the one mark a place can end
// (mark_nibbles.hpp) and one compare a byte tells whether the place holds it, as with AVX2.
#pragma once

#include <wasm_simd128.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "converter/kernels/mark_nibbles.hpp"
#include "converter/kernels/mark_steps.hpp"
#include "converter/kernels/mask_bits.hpp"

namespace porope::simd128_blocks {

inline v128_t load_16(const char* at) {
    return wasm_v128_load(at);
}

inline v128_t table_16(const std::array<unsigned char, 16>& table) {
    return wasm_v128_load(table.data());
}

inline std::uint64_t bits_16(v128_t found) {
    return static_cast<std::uint16_t>(wasm_i8x16_bitmask(found));
}

// Bit i set when a terminator starts at at[i]; reads at[0] to at[64].
inline std::uint64_t terminator_starts_64(const char* at) {
    const v128_t tails = table_16(mark_nibbles::tail_by_low_nibble);
    const v128_t lead = wasm_i8x16_splat(terminator_lead);
    const v128_t nibble_mask = wasm_i8x16_splat(0x0f);
    std::uint64_t starts = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        const v128_t second = load_16(at + 16 * part + 1);
        const v128_t tail =
            wasm_i8x16_eq(second, wasm_i8x16_swizzle(tails, wasm_v128_and(second, nibble_mask)));
        const v128_t found = wasm_v128_and(wasm_i8x16_eq(load_16(at + 16 * part), lead), tail);
        starts |= bits_16(found) << (16 * part);
    }
    return starts;
}

// The places of at[0] to at[63] that hold a mark's last two bytes after them; reads at[0] to
// at[65].
inline std::uint64_t utf8_mark_candidates_64(const char* at) {
    const v128_t seconds = table_16(mark_nibbles::marks_by_low_nibble.second);
    const v128_t lasts = table_16(mark_nibbles::marks_by_low_nibble.last);
    const v128_t nibble_mask = wasm_i8x16_splat(0x0f);
    std::uint64_t candidates = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        const v128_t last = load_16(at + 16 * part + 2);
        const v128_t nibbles = wasm_v128_and(last, nibble_mask);
        const v128_t found = wasm_v128_and(
            wasm_i8x16_eq(last, wasm_i8x16_swizzle(lasts, nibbles)),
            wasm_i8x16_eq(load_16(at + 16 * part + 1), wasm_i8x16_swizzle(seconds, nibbles)));
        candidates |= bits_16(found) << (16 * part);
    }
    return candidates;
}

using shift_jis_step = mark_steps::exact<terminator_starts_64>;
using utf8_step = mark_steps::utf8_candidates<utf8_mark_candidates_64>;

}  // namespace porope::simd128_blocks
