#include <immintrin.h>

#include "converter/kernels/own_mark_scan.hpp"

namespace porope {
namespace {

// Where the 64 bytes at at equal value, as a mask.
std::uint64_t equal_64(__m256i low, __m256i high, std::uint8_t value) {
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(value));
    const auto low_mask =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
    const auto high_mask =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
    return std::uint64_t{high_mask} << 32 | low_mask;
}

}  // namespace

// One compare of 64 bytes for each byte that ends a mark and each byte before one; the byte
// before the first of a block comes from the block before (or, for the first block, is taken to
// match).
void scan_own_marks_avx2(const char* begin, std::size_t blocks, const own_mark_bytes& marks,
                         std::uint64_t* masks) {
    std::array<std::uint64_t, own_mark_bytes::most_pairs> carry;
    carry.fill(1);
    for (std::size_t k = 0; k < blocks; ++k) {
        const char* at = begin + 64 * k;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
        std::uint64_t mask = 0;
        for (std::size_t s = 0; s < marks.single_count; ++s) {
            mask |= equal_64(low, high, marks.single_lasts[s]);
        }
        for (std::size_t g = 0; g < marks.group_count; ++g) {
            const auto& group = marks.groups[g];
            std::uint64_t ends = 0;
            for (std::size_t l = 0; l < group.last_count; ++l) {
                ends |= equal_64(low, high, group.lasts[l]);
            }
            const std::uint64_t before = equal_64(low, high, group.before);
            mask |= ends & (before << 1 | carry[g]);
            carry[g] = before >> 63;
        }
        masks[k] = mask;
    }
}

}  // namespace porope
