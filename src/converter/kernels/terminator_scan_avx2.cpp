// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include <immintrin.h>

#include "converter/kernels/mark_blocks_avx2.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

using avx2_blocks::load_32;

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
    for (std::size_t k = 0; k < blocks; ++k) {
        masks[k] = avx2_blocks::terminator_starts_64(begin + scan_width * k);
    }
}

}  // namespace porope
