// The marks of one 64-byte block with SSE2, which every x86-64 processor has, for the scans and
// the copy loop's SSE2 form. SSE2 has no lookup of bytes by bytes, so every place is compared
// with the marks' bytes: in Shift_JIS with the lead byte and each second byte, in UTF-8 with each
// second byte and the last bytes that go with it. A UTF-8 place that holds a mark's last two bytes
// is confirmed by its first, which is rarely not the mark's.
#pragma once

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "converter/kernels/mark_nibbles.hpp"
#include "converter/kernels/mark_steps.hpp"
#include "converter/kernels/mask_bits.hpp"
#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_tables.hpp"

namespace porope::sse2_blocks {

using mark_nibbles::utf8_groups;

inline __m128i load_16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The compares are with constants, so that each is one compare with a vector loaded once; the
// folds over the tables' places make them so, where loops would leave bytes to broadcast in every
// block.
template <unsigned char value>
inline __m128i equal_16(__m128i bytes) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value)));
}

template <std::size_t... t>
inline __m128i is_tail_16(__m128i second, std::index_sequence<t...>) {
    return (equal_16<static_cast<unsigned char>(terminators[t][1])>(second) | ...);
}

inline std::uint64_t terminator_starts_16(const char* at) {
    const __m128i tails = is_tail_16(load_16(at + 1), std::make_index_sequence<terminator_count>{});
    const __m128i lead = equal_16<static_cast<unsigned char>(terminator_lead)>(load_16(at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(lead, tails)));
}

// Bit i set when a terminator starts at at[i]; reads at[0] to at[64].
inline std::uint64_t terminator_starts_64(const char* at) {
    return terminator_starts_16(at) | terminator_starts_16(at + 16) << 16 |
           terminator_starts_16(at + 32) << 32 | terminator_starts_16(at + 48) << 48;
}

template <std::size_t g, std::size_t... l>
inline __m128i in_group_16(__m128i second, __m128i last, std::index_sequence<l...>) {
    constexpr const auto& group = utf8_groups.groups[g];
    return equal_16<group.second>(second) & (equal_16<group.lasts[l]>(last) | ...);
}

template <std::size_t... g>
inline __m128i in_groups_16(__m128i second, __m128i last, std::index_sequence<g...>) {
    return (in_group_16<g>(second, last, std::make_index_sequence<utf8_groups.groups[g].count>{}) |
            ...);
}

inline std::uint64_t utf8_candidates_16(const char* at) {
    const __m128i found = in_groups_16(load_16(at + 1), load_16(at + 2),
                                       std::make_index_sequence<utf8_groups.count>{});
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}

// The places of at[0] to at[63] that hold a mark's last two bytes after them; reads at[0] to
// at[65].
inline std::uint64_t utf8_mark_candidates_64(const char* at) {
    return utf8_candidates_16(at) | utf8_candidates_16(at + 16) << 16 |
           utf8_candidates_16(at + 32) << 32 | utf8_candidates_16(at + 48) << 48;
}

using shift_jis_step = mark_steps::exact<terminator_starts_64>;
using utf8_step = mark_steps::utf8_candidates<utf8_mark_candidates_64>;

}  // namespace porope::sse2_blocks
