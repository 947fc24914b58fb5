// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include <immintrin.h>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

// The second byte of the terminator whose second byte has each low nibble: one lookup of a
// byte's low nibble and one compare tell whether it is a terminator's second byte. A nibble that
// no second byte has looks up a byte of another low nibble, which nothing equals.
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

__m256i load_32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

std::uint32_t starts_32(const char* at, __m256i lead, __m256i tails) {
    const __m256i second = load_32(at + 1);
    const __m256i nibble = _mm256_and_si256(second, _mm256_set1_epi8(0x0f));
    const __m256i tail = _mm256_cmpeq_epi8(second, _mm256_shuffle_epi8(tails, nibble));
    const __m256i leads = _mm256_cmpeq_epi8(load_32(at), lead);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(leads, tail)));
}

// Whether any of the bytes holds the lead byte; a stretch of long sentences often does not.
bool has_lead(const char* begin, std::size_t size) {
    const __m256i lead = _mm256_set1_epi8(terminator_lead);
    __m256i any = _mm256_setzero_si256();
    for (std::size_t at = 0; at < size; at += 32) {
        any = _mm256_or_si256(any, _mm256_cmpeq_epi8(load_32(begin + at), lead));
    }
    return _mm256_testz_si256(any, any) == 0;
}

}  // namespace

void scan_terminators_avx2(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    // Prose has a lead byte in nearly every block, long sentences in hardly any: the first block
    // tells which this is, so the branch stays predictable in both, and only long sentences pay
    // for looking at the whole run of blocks first.
    if (!has_lead(begin, scan_width) && !has_lead(begin, scan_width * blocks)) {
        for (std::size_t k = 0; k < blocks; ++k) masks[k] = 0;
        return;
    }
    const __m256i tails = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail_by_low_nibble.data())));
    const __m256i lead = _mm256_set1_epi8(terminator_lead);
    for (std::size_t k = 0; k < blocks; ++k) {
        const char* at = begin + scan_width * k;
        const std::uint64_t low = starts_32(at, lead, tails);
        const std::uint64_t high = starts_32(at + 32, lead, tails);
        masks[k] = low | high << 32;
    }
}

}  // namespace porope
