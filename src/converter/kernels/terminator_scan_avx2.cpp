// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include <immintrin.h>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {
namespace {

// A byte is a terminator's second byte when the bits its high and low nibbles look up meet:
// each high nibble that a second byte has gets a bit of its own.
struct nibble_tables {
    std::array<unsigned char, 16> high{};
    std::array<unsigned char, 16> low{};
};

constexpr nibble_tables tail_nibbles = [] {
    nibble_tables tables;
    unsigned next_bit = 1;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        if (!is_terminator_tail[byte]) continue;
        auto& high = tables.high[byte >> 4];
        if (high == 0) {
            high = static_cast<unsigned char>(next_bit);
            next_bit <<= 1;
        }
        tables.low[byte & 15] = static_cast<unsigned char>(tables.low[byte & 15] | high);
    }
    return tables;
}();
static_assert(
    [] {
        for (std::size_t byte = 0; byte < 256; ++byte) {
            const bool tail = (tail_nibbles.high[byte >> 4] & tail_nibbles.low[byte & 15]) != 0;
            if (tail != is_terminator_tail[byte]) return false;
        }
        return true;
    }(),
    "more than eight high nibbles among the second bytes");

__m256i table_vector(const std::array<unsigned char, 16>& table) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
    return _mm256_broadcastsi128_si256(half);
}

__m256i load_32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Nonzero in the bytes of at[0] to at[31] that are second bytes of a terminator.
__m256i tails_32(const char* at, __m256i high_table, __m256i low_table) {
    const __m256i bytes = load_32(at);
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
    const __m256i low = _mm256_and_si256(bytes, nibble);
    return _mm256_and_si256(_mm256_shuffle_epi8(high_table, high),
                            _mm256_shuffle_epi8(low_table, low));
}

std::uint32_t starts_32(const char* at, __m256i leads, __m256i high_table, __m256i low_table) {
    const __m256i found = _mm256_and_si256(leads, tails_32(at + 1, high_table, low_table));
    const __m256i none = _mm256_cmpeq_epi8(found, _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(none));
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
    const __m256i high_table = table_vector(tail_nibbles.high);
    const __m256i low_table = table_vector(tail_nibbles.low);
    const __m256i lead = _mm256_set1_epi8(terminator_lead);
    for (std::size_t k = 0; k < blocks; ++k) {
        const char* at = begin + scan_width * k;
        const __m256i low_leads = _mm256_cmpeq_epi8(load_32(at), lead);
        const __m256i high_leads = _mm256_cmpeq_epi8(load_32(at + 32), lead);
        const std::uint64_t low = starts_32(at, low_leads, high_table, low_table);
        const std::uint64_t high = starts_32(at + 32, high_leads, high_table, low_table);
        masks[k] = low | high << 32;
    }
}

}  // namespace porope
