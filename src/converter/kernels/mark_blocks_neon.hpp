// The marks of one 64-byte block with NEON on 64-bit ARM, for the scans and the copy loop's NEON
// form: one table lookup by a byte's low nibble names the one mark a place can end
// (mark_nibbles.hpp) and one compare a byte tells whether the place holds it, as with AVX2. NEON
// has no move of each byte's top bit into a mask, so the 64 compares are weighed by their place
// in a byte and added up pairwise into the mask.
#pragma once

#include <arm_neon.h>

#include <cstddef>
#include <cstdint>

#include "converter/kernels/mark_nibbles.hpp"
#include "converter/kernels/mark_steps.hpp"
#include "converter/kernels/mask_bits.hpp"

namespace porope::neon_blocks {

inline uint8x16_t load_16(const char* at) {
    return vld1q_u8(reinterpret_cast<const std::uint8_t*>(at));
}

inline uint8x16_t table_16(const std::array<unsigned char, 16>& table) {
    return vld1q_u8(table.data());
}

// Bit 16k + i set when byte i of found[k] is set (all ones).
inline std::uint64_t mask_of(const uint8x16_t (&found)[4]) {
    static constexpr std::uint8_t weights[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                                 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t weight = vld1q_u8(weights);
    const uint8x16_t pairs_low = vpaddq_u8(vandq_u8(found[0], weight), vandq_u8(found[1], weight));
    const uint8x16_t pairs_high = vpaddq_u8(vandq_u8(found[2], weight), vandq_u8(found[3], weight));
    const uint8x16_t quads = vpaddq_u8(pairs_low, pairs_high);
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(quads, quads)), 0);
}

// Bit i set when a terminator starts at at[i]; reads at[0] to at[64].
inline std::uint64_t terminator_starts_64(const char* at) {
    const uint8x16_t tails = table_16(mark_nibbles::tail_by_low_nibble);
    const uint8x16_t lead = vdupq_n_u8(static_cast<std::uint8_t>(terminator_lead));
    const uint8x16_t nibble_mask = vdupq_n_u8(0x0f);
    uint8x16_t found[4];
    for (std::size_t part = 0; part < 4; ++part) {
        const uint8x16_t second = load_16(at + 16 * part + 1);
        const uint8x16_t tail = vceqq_u8(second, vqtbl1q_u8(tails, vandq_u8(second, nibble_mask)));
        found[part] = vandq_u8(vceqq_u8(load_16(at + 16 * part), lead), tail);
    }
    return mask_of(found);
}

// The places of at[0] to at[63] that hold a mark's last two bytes after them; reads at[0] to
// at[65].
inline std::uint64_t utf8_mark_candidates_64(const char* at) {
    const uint8x16_t seconds = table_16(mark_nibbles::marks_by_low_nibble.second);
    const uint8x16_t lasts = table_16(mark_nibbles::marks_by_low_nibble.last);
    const uint8x16_t nibble_mask = vdupq_n_u8(0x0f);
    uint8x16_t found[4];
    for (std::size_t part = 0; part < 4; ++part) {
        const uint8x16_t last = load_16(at + 16 * part + 2);
        const uint8x16_t nibbles = vandq_u8(last, nibble_mask);
        found[part] = vandq_u8(vceqq_u8(last, vqtbl1q_u8(lasts, nibbles)),
                               vceqq_u8(load_16(at + 16 * part + 1), vqtbl1q_u8(seconds, nibbles)));
    }
    return mask_of(found);
}

using shift_jis_step = mark_steps::exact<terminator_starts_64>;
using utf8_step = mark_steps::utf8_candidates<utf8_mark_candidates_64>;

}  // namespace porope::neon_blocks
