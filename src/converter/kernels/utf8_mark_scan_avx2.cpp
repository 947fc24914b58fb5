// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include <immintrin.h>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

constexpr std::size_t mark_size = 3;

// For each of a mark's three places, the marks (one bit each) whose byte there has a given
// high nibble, and those whose byte has a given low nibble. A byte is a mark's byte in that
// place exactly when the mark's bit is in both lookups, so the three places together are exact.
struct place_tables {
    std::array<unsigned char, 16> high{};
    std::array<unsigned char, 16> low{};
};

constexpr auto mark_places = [] {
    std::array<place_tables, mark_size> places{};
    for (std::size_t m = 0; m < terminator_count; ++m) {
        const auto bit = static_cast<unsigned char>(1u << m);
        for (std::size_t place = 0; place < mark_size; ++place) {
            const auto byte = static_cast<unsigned char>(utf8_terminators[m][place]);
            places[place].high[byte >> 4] |= bit;
            places[place].low[byte & 15] |= bit;
        }
    }
    return places;
}();
static_assert(terminator_count <= 8, "one bit per mark in a byte");

__m256i table_vector(const std::array<unsigned char, 16>& table) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
    return _mm256_broadcastsi128_si256(half);
}

__m256i load_32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

struct place_vectors {
    __m256i high;
    __m256i low;
};

// The marks whose byte in this place each of at[0] to at[31] could be.
__m256i marks_of(const char* at, const place_vectors& tables) {
    const __m256i bytes = load_32(at);
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
    const __m256i low = _mm256_and_si256(bytes, nibble);
    return _mm256_and_si256(_mm256_shuffle_epi8(tables.high, high),
                            _mm256_shuffle_epi8(tables.low, low));
}

std::uint32_t starts_32(const char* at, const std::array<place_vectors, mark_size>& places) {
    __m256i found = marks_of(at, places[0]);
    for (std::size_t place = 1; place < mark_size; ++place) {
        found = _mm256_and_si256(found, marks_of(at + place, places[place]));
    }
    const __m256i none = _mm256_cmpeq_epi8(found, _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(none));
}

}  // namespace

void scan_utf8_marks_avx2(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    std::array<place_vectors, mark_size> places{};
    for (std::size_t place = 0; place < mark_size; ++place) {
        places[place] = {table_vector(mark_places[place].high),
                         table_vector(mark_places[place].low)};
    }
    for (std::size_t k = 0; k < blocks; ++k) {
        const char* at = begin + scan_width * k;
        const std::uint64_t low = starts_32(at, places);
        const std::uint64_t high = starts_32(at + 32, places);
        masks[k] = low | high << 32;
    }
}

}  // namespace porope
