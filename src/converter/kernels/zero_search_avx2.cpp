// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include <immintrin.h>

#include <cstring>

#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

constexpr std::size_t stride = 256;

__m256i load_32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The least of each byte over 256 bytes is 0 exactly where one of them is: one minimum a vector
// and one test a stride, a third of what a compare of every vector takes.
bool has_zero(const char* at) {
    __m256i least = load_32(at);
    for (std::size_t offset = 32; offset < stride; offset += 32) {
        least = _mm256_min_epu8(least, load_32(at + offset));
    }
    const __m256i zeros = _mm256_cmpeq_epi8(least, _mm256_setzero_si256());
    return _mm256_testz_si256(zeros, zeros) == 0;
}

}  // namespace

const char* find_zero_avx2(const char* data, std::size_t size) {
    const char* at = data;
    const char* const end = data + size;
    while (static_cast<std::size_t>(end - at) >= stride && !has_zero(at)) at += stride;
    return static_cast<const char*>(std::memchr(at, 0, static_cast<std::size_t>(end - at)));
}

}  // namespace porope
