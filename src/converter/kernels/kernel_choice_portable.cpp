// The choice of kernels where the build has no vector kernels: the portable ones, in the form
// that suits the processor. Where the compiler has a vector unit to spread plain loops over,
// the scans byte by byte are the faster; elsewhere the scans a word at a time.
#include <array>

#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/zero_search.hpp"

namespace porope {
namespace {

#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__) || \
    defined(__ALTIVEC__) || defined(__riscv_vector)
constexpr bool compiler_vectorises = true;
#else
constexpr bool compiler_vectorises = false;
#endif

}  // namespace

std::span<const scan_kernel> terminator_scans() {
    static constexpr std::array<scan_kernel, 2> slower_first{{
        {"words", scan_terminators_words},
        {"bytes", scan_terminators_bytes},
    }};
    static constexpr std::array<scan_kernel, 2> faster_first{{
        {"bytes", scan_terminators_bytes},
        {"words", scan_terminators_words},
    }};
    return compiler_vectorises ? slower_first : faster_first;
}

std::span<const scan_kernel> utf8_mark_scans() {
    static constexpr std::array<scan_kernel, 2> slower_first{{
        {"words", scan_utf8_marks_words},
        {"bytes", scan_utf8_marks_bytes},
    }};
    static constexpr std::array<scan_kernel, 2> faster_first{{
        {"bytes", scan_utf8_marks_bytes},
        {"words", scan_utf8_marks_words},
    }};
    return compiler_vectorises ? slower_first : faster_first;
}

std::span<const count_kernel> well_formed_counts() {
    static constexpr std::array<count_kernel, 1> kernels{
        {{"portable", shift_jis_length_of_well_formed_portable}}};
    return kernels;
}

std::span<const zero_search_kernel> zero_searches() {
    static constexpr std::array<zero_search_kernel, 1> kernels{{{"memchr", find_zero_portable}}};
    return kernels;
}

}  // namespace porope
