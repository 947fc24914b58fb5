// SSE2, which every x86-64 processor has: the scan where AVX2 is missing.
#include <emmintrin.h>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

__m128i load_16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

__m128i equal_16(__m128i bytes, char value) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(value));
}

// A mark starts where its three bytes stand at offsets 0, 1 and 2: one compare per byte of
// each mark.
unsigned starts_16(const char* at) {
    const __m128i first = load_16(at);
    const __m128i second = load_16(at + 1);
    const __m128i third = load_16(at + 2);
    __m128i found = _mm_setzero_si128();
    for (auto mark : utf8_terminators) {
        const __m128i here =
            _mm_and_si128(_mm_and_si128(equal_16(first, mark[0]), equal_16(second, mark[1])),
                          equal_16(third, mark[2]));
        found = _mm_or_si128(found, here);
    }
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}

}  // namespace

void scan_utf8_marks_sse2(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        const char* at = begin + scan_width * k;
        std::uint64_t starts = 0;
        for (std::size_t i = 0; i < scan_width / 16; ++i) {
            starts |= std::uint64_t{starts_16(at + 16 * i)} << (16 * i);
        }
        masks[k] = starts;
    }
}

}  // namespace porope
