// SSE2, which every x86-64 processor has: the scan where AVX2 is missing.
#include <emmintrin.h>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

__m128i load_16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

__m128i is_tail_16(const char* at) {
    const __m128i bytes = load_16(at);
    __m128i tails = _mm_setzero_si128();
    for (auto t : terminators) {
        tails = _mm_or_si128(tails, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(t[1])));
    }
    return tails;
}

// Most blocks of long sentences hold no lead byte at all, so the second bytes are looked at
// only when one is.
std::uint64_t starts_sse2(const char* at) {
    constexpr std::size_t parts = scan_width / 16;
    __m128i leads[parts];
    __m128i any = _mm_setzero_si128();
    for (std::size_t i = 0; i < parts; ++i) {
        leads[i] = _mm_cmpeq_epi8(load_16(at + 16 * i), _mm_set1_epi8(terminator_lead));
        any = _mm_or_si128(any, leads[i]);
    }
    if (_mm_movemask_epi8(any) == 0) return 0;
    std::uint64_t starts = 0;
    for (std::size_t i = 0; i < parts; ++i) {
        const __m128i found = _mm_and_si128(leads[i], is_tail_16(at + 16 * i + 1));
        starts |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(found))} << (16 * i);
    }
    return starts;
}

}  // namespace

void scan_terminators_sse2(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t k = 0; k < blocks; ++k) masks[k] = starts_sse2(begin + scan_width * k);
}

}  // namespace porope
