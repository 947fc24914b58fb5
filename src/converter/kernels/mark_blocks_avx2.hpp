// The marks of one 64-byte block with AVX2, for the scan kernels and for the copy loop's AVX2
// form: one lookup by a byte's low nibble names the one mark a place can end (mark_nibbles.hpp),
// and one compare a byte tells whether the place holds it.
// The functions carry the target themselves and have internal linkage: they are called only
// from code that runs where the processor has AVX2.
#pragma once

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "converter/kernels/mark_nibbles.hpp"

namespace porope::avx2_blocks {

using mark_nibbles::marks_by_low_nibble;
using mark_nibbles::tail_by_low_nibble;
using mark_nibbles::utf8_mark_size;

[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i load_32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// A vector's 32 bytes as the code loads them: one load, or an operand, where a broadcast of a
// byte or of a table's 16 would take several instructions in every block.
struct alignas(32) vector_bytes {
    std::array<unsigned char, 32> bytes{};
};

constexpr vector_bytes both_lanes(const std::array<unsigned char, 16>& table) {
    vector_bytes vector;
    for (std::size_t i = 0; i < 32; ++i) vector.bytes[i] = table[i % 16];
    return vector;
}

constexpr vector_bytes every_byte(unsigned char byte) {
    vector_bytes vector;
    for (auto& b : vector.bytes) b = byte;
    return vector;
}

inline constexpr vector_bytes low_nibble_mask = every_byte(0x0f);
inline constexpr vector_bytes lead_bytes = every_byte(static_cast<unsigned char>(terminator_lead));
inline constexpr vector_bytes tails_vector = both_lanes(tail_by_low_nibble);
inline constexpr vector_bytes firsts_vector = both_lanes(marks_by_low_nibble.first);
inline constexpr vector_bytes seconds_vector = both_lanes(marks_by_low_nibble.second);
inline constexpr vector_bytes lasts_vector = both_lanes(marks_by_low_nibble.last);

[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i load(const vector_bytes& v) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(v.bytes.data()));
}

// The lookup by each byte's low nibble.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i by_low_nibble(
    const vector_bytes& table, __m256i nibbles) {
    return _mm256_shuffle_epi8(load(table), nibbles);
}

[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i low_nibbles(__m256i bytes) {
    return _mm256_and_si256(bytes, load(low_nibble_mask));
}

// A constant vector in a register, as the compiler may not see it: it would build a byte's
// broadcast again in every block (three instructions, not one load), and load a table once for
// each half block.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i opaque(const vector_bytes& v) {
    __m256i vector = load(v);
    asm("" : "+x"(vector));
    return vector;
}

[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint32_t terminator_starts_32(
    const char* at, __m256i tails, __m256i leads, __m256i nibble_mask) {
    const __m256i second = load_32(at + 1);
    const __m256i tail = _mm256_cmpeq_epi8(
        second, _mm256_shuffle_epi8(tails, _mm256_and_si256(second, nibble_mask)));
    const __m256i lead = _mm256_cmpeq_epi8(load_32(at), leads);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(lead, tail)));
}

// Bit i set when a terminator starts at at[i]; reads at[0] to at[64].
[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t terminator_starts_64(
    const char* at) {
    const __m256i tails = opaque(tails_vector);
    const __m256i leads = opaque(lead_bytes);
    const __m256i nibble_mask = opaque(low_nibble_mask);
    const std::uint64_t low = terminator_starts_32(at, tails, leads, nibble_mask);
    const std::uint64_t high = terminator_starts_32(at + 32, tails, leads, nibble_mask);
    return low | high << 32;
}

// The places of at[0] to at[31] that hold a mark's last two bytes after them, and with first
// its first byte too.
template <bool first>
[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint32_t utf8_marks_32(
    const char* at) {
    const __m256i last = load_32(at + 2);
    const __m256i nibbles = low_nibbles(last);
    __m256i found = _mm256_and_si256(
        _mm256_cmpeq_epi8(last, by_low_nibble(lasts_vector, nibbles)),
        _mm256_cmpeq_epi8(load_32(at + 1), by_low_nibble(seconds_vector, nibbles)));
    if constexpr (first) {
        found = _mm256_and_si256(
            found, _mm256_cmpeq_epi8(load_32(at), by_low_nibble(firsts_vector, nibbles)));
    }
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}

template <bool first>
[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t utf8_marks_64(
    const char* at) {
    const std::uint64_t low = utf8_marks_32<first>(at);
    const std::uint64_t high = utf8_marks_32<first>(at + 32);
    return low | high << 32;
}

// Bit i set when a mark starts at at[i]; reads at[0] to at[65].
[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t utf8_mark_starts_64(
    const char* at) {
    return utf8_marks_64<true>(at);
}

// The same, and rarely places whose first byte is not the mark's, which the caller turns down
// (mark_nibbles::is_utf8_mark_start): a mark is a rare find, cheaper to confirm than to look for
// everywhere.
[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t utf8_mark_candidates_64(
    const char* at) {
    return utf8_marks_64<false>(at);
}

// The copy loop's steps (converter/copy_loop.hpp). UTF-8 marks are found by their last two bytes,
// and each confirmed by its first: a mark is a rare find, so one byte compare for it costs less
// than a vector compare for every block.
struct bit_steps {
    static constexpr bool counts_at_once = true;
    // _tzcnt_u64 of 0 is 64, where std::countr_zero tests for 0 with a branch.
    [[gnu::target("popcnt"), gnu::always_inline]] static inline std::size_t count(
        std::uint64_t mask) {
        return static_cast<std::size_t>(_mm_popcnt_u64(mask));
    }
    [[gnu::target("bmi"), gnu::always_inline]] static inline std::size_t lowest(
        std::uint64_t mask) {
        return static_cast<std::size_t>(_tzcnt_u64(mask));
    }
};

struct shift_jis_step : bit_steps {
    static constexpr bool confirms = false;
    [[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t candidates(
        const char* at) {
        return terminator_starts_64(at);
    }
    static bool confirm(const char*) { return true; }
};

struct utf8_step : bit_steps {
    static constexpr bool confirms = true;
    [[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t candidates(
        const char* at) {
        return utf8_mark_candidates_64(at);
    }
    static bool confirm(const char* at) { return mark_nibbles::is_utf8_mark_start(at); }
};

}  // namespace porope::avx2_blocks
