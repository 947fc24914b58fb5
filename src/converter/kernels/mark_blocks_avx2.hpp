// The marks of one 64-byte block with AVX2, for the scan kernels and for the copy loop's AVX2
// form: each mark's last byte has a low nibble of its own, so that nibble names the one mark a
// place can end, and one lookup by it and one compare a byte tell whether the place holds it.
// A nibble that no last byte has looks up a byte of another low nibble, which nothing equals.
// The functions carry the target themselves and have internal linkage: they are called only
// from code that runs where the processor has AVX2.
#pragma once

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_tables.hpp"

namespace porope::avx2_blocks {

constexpr std::size_t utf8_mark_size = 3;

// Shift_JIS: the second byte of the terminator whose second byte has each low nibble.
constexpr std::array<unsigned char, 16> tail_by_low_nibble = [] {
    std::array<unsigned char, 16> tails{};
    for (std::size_t nibble = 0; nibble < 16; ++nibble) {
        tails[nibble] = static_cast<unsigned char>(nibble ^ 1);
    }
    for (auto t : terminators) {
        const auto tail = static_cast<unsigned char>(t[1]);
        tails[tail & 15] = tail;
    }
    return tails;
}();
static_assert(
    [] {
        for (auto t : terminators) {
            if (tail_by_low_nibble[static_cast<unsigned char>(t[1]) & 15] !=
                static_cast<unsigned char>(t[1])) {
                return false;
            }
        }
        return true;
    }(),
    "two terminators' second bytes share a low nibble");

// UTF-8: the three bytes of the mark whose last byte has each low nibble.
struct mark_bytes {
    std::array<unsigned char, 16> first{};
    std::array<unsigned char, 16> second{};
    std::array<unsigned char, 16> last{};
};

constexpr mark_bytes marks_by_low_nibble = [] {
    mark_bytes bytes;
    for (std::size_t nibble = 0; nibble < 16; ++nibble) {
        bytes.last[nibble] = static_cast<unsigned char>(nibble ^ 1);
    }
    for (auto mark : utf8_terminators) {
        const auto nibble = static_cast<unsigned char>(mark[2]) & 15;
        bytes.first[nibble] = static_cast<unsigned char>(mark[0]);
        bytes.second[nibble] = static_cast<unsigned char>(mark[1]);
        bytes.last[nibble] = static_cast<unsigned char>(mark[2]);
    }
    return bytes;
}();
static_assert(
    [] {
        for (auto mark : utf8_terminators) {
            const auto last = static_cast<unsigned char>(mark[utf8_mark_size - 1]);
            if (marks_by_low_nibble.last[last & 15] != last) return false;
        }
        return true;
    }(),
    "two marks' last bytes share a low nibble");

[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i load_32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i table_vector(
    const std::array<unsigned char, 16>& table) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
    return _mm256_broadcastsi128_si256(half);
}

// The lookup by each byte's low nibble.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i by_low_nibble(__m256i table,
                                                                                __m256i bytes) {
    return _mm256_shuffle_epi8(table, _mm256_and_si256(bytes, _mm256_set1_epi8(0x0f)));
}

[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint32_t terminator_starts_32(
    const char* at, __m256i tails) {
    const __m256i second = load_32(at + 1);
    const __m256i tail = _mm256_cmpeq_epi8(second, by_low_nibble(tails, second));
    const __m256i leads = _mm256_cmpeq_epi8(load_32(at), _mm256_set1_epi8(terminator_lead));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(leads, tail)));
}

// Bit i set when a terminator starts at at[i]; reads at[0] to at[64].
[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t terminator_starts_64(
    const char* at) {
    const __m256i tails = table_vector(tail_by_low_nibble);
    const std::uint64_t low = terminator_starts_32(at, tails);
    const std::uint64_t high = terminator_starts_32(at + 32, tails);
    return low | high << 32;
}

[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint32_t utf8_mark_starts_32(
    const char* at) {
    const __m256i last = load_32(at + 2);
    const __m256i nibble = _mm256_and_si256(last, _mm256_set1_epi8(0x0f));
    const __m256i last_is = _mm256_cmpeq_epi8(
        last, _mm256_shuffle_epi8(table_vector(marks_by_low_nibble.last), nibble));
    const __m256i second_is = _mm256_cmpeq_epi8(
        load_32(at + 1), _mm256_shuffle_epi8(table_vector(marks_by_low_nibble.second), nibble));
    const __m256i first_is = _mm256_cmpeq_epi8(
        load_32(at), _mm256_shuffle_epi8(table_vector(marks_by_low_nibble.first), nibble));
    const __m256i all = _mm256_and_si256(_mm256_and_si256(first_is, second_is), last_is);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(all));
}

// Bit i set when a mark starts at at[i]; reads at[0] to at[65].
[[gnu::target("avx2"), gnu::always_inline]] static inline std::uint64_t utf8_mark_starts_64(
    const char* at) {
    const std::uint64_t low = utf8_mark_starts_32(at);
    const std::uint64_t high = utf8_mark_starts_32(at + 32);
    return low | high << 32;
}

}  // namespace porope::avx2_blocks
