// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include <immintrin.h>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

constexpr std::size_t mark_size = 3;

// Each mark's last byte has a low nibble of its own, so that nibble names the one mark a place
// can end: three lookups by it give that mark's bytes, and three compares tell whether the
// place holds them. A nibble that no last byte has looks up a last byte of another low nibble,
// which nothing equals.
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
            const auto last = static_cast<unsigned char>(mark[mark_size - 1]);
            if (marks_by_low_nibble.last[last & 15] != last) return false;
        }
        return true;
    }(),
    "two marks' last bytes share a low nibble");

__m256i table_vector(const std::array<unsigned char, 16>& table) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
    return _mm256_broadcastsi128_si256(half);
}

__m256i load_32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

struct mark_vectors {
    __m256i first;
    __m256i second;
    __m256i last;
};

std::uint32_t starts_32(const char* at, const mark_vectors& marks) {
    const __m256i last = load_32(at + 2);
    const __m256i nibble = _mm256_and_si256(last, _mm256_set1_epi8(0x0f));
    const __m256i third_is = _mm256_cmpeq_epi8(last, _mm256_shuffle_epi8(marks.last, nibble));
    const __m256i second_is =
        _mm256_cmpeq_epi8(load_32(at + 1), _mm256_shuffle_epi8(marks.second, nibble));
    const __m256i first_is =
        _mm256_cmpeq_epi8(load_32(at), _mm256_shuffle_epi8(marks.first, nibble));
    const __m256i all = _mm256_and_si256(_mm256_and_si256(first_is, second_is), third_is);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(all));
}

}  // namespace

void scan_utf8_marks_avx2(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    const mark_vectors marks{table_vector(marks_by_low_nibble.first),
                             table_vector(marks_by_low_nibble.second),
                             table_vector(marks_by_low_nibble.last)};
    for (std::size_t k = 0; k < blocks; ++k) {
        const char* at = begin + scan_width * k;
        const std::uint64_t low = starts_32(at, marks);
        const std::uint64_t high = starts_32(at + 32, marks);
        masks[k] = low | high << 32;
    }
}

}  // namespace porope
