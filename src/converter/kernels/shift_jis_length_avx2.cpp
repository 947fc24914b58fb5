// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include <immintrin.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

// Well-formedness is decided by the classic three lookups per byte: the high and the low
// nibble of the byte before, and the high nibble of the byte itself, each give the kinds of
// error that pair could be; a byte is in error when all three agree on one. Whether a byte
// must be the second or third continuation of a 3- or 4-byte character is told by the bytes
// two and three before.
constexpr unsigned char too_short = 1 << 0;   // a lead not followed by a continuation
constexpr unsigned char too_long = 1 << 1;    // ASCII followed by a continuation
constexpr unsigned char overlong_3 = 1 << 2;  // e0 80..9f
constexpr unsigned char too_large = 1 << 3;   // f4 90..bf, f5..ff
constexpr unsigned char surrogate = 1 << 4;   // ed a0..bf
constexpr unsigned char overlong_2 = 1 << 5;  // c0, c1
constexpr unsigned char too_large_1000 = 1 << 6;
constexpr unsigned char overlong_4 = 1 << 6;  // f0 80..8f
constexpr unsigned char two_conts = 1 << 7;   // a continuation after a continuation
constexpr unsigned char carry = too_short | too_long | two_conts;

constexpr std::array<unsigned char, 16> byte_1_high{
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,
    two_conts,
    two_conts,
    two_conts,
    two_conts,
    too_short | overlong_2,
    too_short,
    too_short | overlong_3 | surrogate,
    too_short | too_large | too_large_1000 | overlong_4,
};
constexpr std::array<unsigned char, 16> byte_1_low{
    carry | overlong_3 | overlong_2 | overlong_4,
    carry | overlong_2,
    carry,
    carry,
    carry | too_large,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000 | surrogate,
    carry | too_large | too_large_1000,
    carry | too_large | too_large_1000,
};
constexpr std::array<unsigned char, 16> byte_2_high{
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_long | overlong_2 | two_conts | overlong_3 | too_large_1000 | overlong_4,
    too_long | overlong_2 | two_conts | overlong_3 | too_large,
    too_long | overlong_2 | two_conts | surrogate | too_large,
    too_long | overlong_2 | two_conts | surrogate | too_large,
    too_short,
    too_short,
    too_short,
    too_short,
};

__m256i table_vector(const std::array<unsigned char, 16>& table) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
    return _mm256_broadcastsi128_si256(half);
}

// The bytes of input moved up by n places, the last n of previous coming in at the bottom.
template <int n>
__m256i before(__m256i input, __m256i previous) {
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

__m256i high_nibbles(__m256i bytes) {
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0f));
}

struct tables {
    __m256i byte_1_high = table_vector(porope::byte_1_high);
    __m256i byte_1_low = table_vector(porope::byte_1_low);
    __m256i byte_2_high = table_vector(porope::byte_2_high);
};

__m256i errors_of(__m256i input, __m256i previous, const tables& t) {
    const __m256i prev1 = before<1>(input, previous);
    const __m256i special = _mm256_and_si256(
        _mm256_and_si256(
            _mm256_shuffle_epi8(t.byte_1_high, high_nibbles(prev1)),
            _mm256_shuffle_epi8(t.byte_1_low, _mm256_and_si256(prev1, _mm256_set1_epi8(0x0f)))),
        _mm256_shuffle_epi8(t.byte_2_high, high_nibbles(input)));
    const __m256i third = _mm256_subs_epu8(before<2>(input, previous),
                                           _mm256_set1_epi8(static_cast<char>(0xe0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(before<3>(input, previous),
                                            _mm256_set1_epi8(static_cast<char>(0xf0 - 0x80)));
    const __m256i must_be_continuation =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_xor_si256(must_be_continuation, special);
}

std::size_t bits(__m256i mask) {
    const auto set = static_cast<std::uint32_t>(_mm256_movemask_epi8(mask));
    return static_cast<std::size_t>(std::popcount(set));
}

// What a block of well-formed text adds to the count: 1 for each ASCII byte, 2 for each lead
// byte, 0 for each continuation; less 1 for each half-width katakana (ef bd a1..bf,
// ef be 80..9f), told by its last byte.
std::size_t count_of(__m256i input, __m256i previous) {
    const __m256i lead =
        _mm256_cmpeq_epi8(_mm256_max_epu8(input, _mm256_set1_epi8(static_cast<char>(0xc0))), input);
    const std::size_t ascii = 32 - bits(input);
    const __m256i prev1 = before<1>(input, previous);
    const __m256i prev2 = before<2>(input, previous);
    const __m256i after_ef = _mm256_cmpeq_epi8(prev2, _mm256_set1_epi8(static_cast<char>(0xef)));
    const __m256i bd = _mm256_and_si256(
        _mm256_cmpeq_epi8(prev1, _mm256_set1_epi8(static_cast<char>(0xbd))),
        _mm256_cmpeq_epi8(_mm256_max_epu8(input, _mm256_set1_epi8(static_cast<char>(0xa1))),
                          input));
    const __m256i be = _mm256_and_si256(
        _mm256_cmpeq_epi8(prev1, _mm256_set1_epi8(static_cast<char>(0xbe))),
        _mm256_cmpeq_epi8(_mm256_min_epu8(input, _mm256_set1_epi8(static_cast<char>(0x9f))),
                          input));
    const __m256i halfwidth = _mm256_and_si256(after_ef, _mm256_or_si256(bd, be));
    return ascii + 2 * bits(lead) - bits(halfwidth);
}

}  // namespace

std::optional<std::size_t> shift_jis_length_of_well_formed_avx2(const char* text,
                                                                std::size_t size) {
    const tables t;
    __m256i previous = _mm256_setzero_si256();
    __m256i error = _mm256_setzero_si256();
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        error = _mm256_or_si256(error, errors_of(input, previous, t));
        count += count_of(input, previous);
        previous = input;
    }
    // The rest, padded with 00 bytes (a whole block of them when nothing is left): they count as
    // ASCII and are taken off again, and a character cut off by the end of the text shows as one
    // not followed by its continuation.
    alignas(32) char rest[32] = {};
    std::memcpy(rest, text + at, size - at);
    const __m256i input = _mm256_load_si256(reinterpret_cast<const __m256i*>(rest));
    error = _mm256_or_si256(error, errors_of(input, previous, t));
    count += count_of(input, previous) - (32 - (size - at));
    if (_mm256_testz_si256(error, error) == 0) return std::nullopt;
    return count;
}

}  // namespace porope
