// The choice of kernels where the build has no x86-64 kernels: the portable ones, in the form
// that suits the processor, and the vector kernels of a 64-bit ARM processor (NEON) or of a
// WebAssembly module built for SIMD128, where the build has them, which are the fastest. Among
// the portable ones, where the compiler has a vector unit to spread plain loops over, the scans
// byte by byte are the faster; elsewhere the scans a word at a time.
#include <array>

#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/zero_search.hpp"
#if defined(POROPE_NEON_KERNELS)
#include "converter/kernels/neon_kernels.hpp"
#elif defined(POROPE_SIMD128_KERNELS)
#include "converter/kernels/simd128_kernels.hpp"
#endif
#include "converter/text_encodings.hpp"

namespace porope {
namespace {

#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__) ||           \
    defined(__ALTIVEC__) || defined(__riscv_vector) || defined(POROPE_NEON_KERNELS) || \
    defined(POROPE_SIMD128_KERNELS)
// Decides just the order of the scan lists. The kernel macros have to count here too: the NEON and
// SIMD128 entries stand in slower_first alone, so with false a build that has them would never
// offer them.
constexpr bool compiler_vectorises = true;
#else
constexpr bool compiler_vectorises = false;
#endif

}  // namespace

// The order is what callers rely on: fastest_terminator_scan takes back(). With NEON kernels the
// list is words, bytes, neon and neon runs; with no vector unit it is bytes, words and words runs.
std::span<const scan_kernel> terminator_scans() {
    // Static, because the returned span points into the array and outlives the call.
    static constexpr std::array slower_first {
        scan_kernel{"words", scan_terminators_words}, scan_kernel{"bytes", scan_terminators_bytes},
#if defined(POROPE_NEON_KERNELS)
            scan_kernel{"neon", scan_terminators_neon},
#elif defined(POROPE_SIMD128_KERNELS)
            scan_kernel{"simd128", scan_terminators_simd128},
#endif
    };
    // Needs no vector entry: it is returned only when neither kernel macro is defined.
    static constexpr std::array faster_first{
        scan_kernel{"bytes", scan_terminators_bytes},
        scan_kernel{"words", scan_terminators_words},
    };
    if (compiler_vectorises) return slower_first;
    return faster_first;
}

// The UTF-8 counterpart, ordered by the same rule for fastest_utf8_mark_scan. A scan added here
// also needs a row in copy_loop_for, which otherwise returns nullptr for it.
std::span<const scan_kernel> utf8_mark_scans() {
    static constexpr std::array slower_first {
        scan_kernel{"words", scan_utf8_marks_words}, scan_kernel{"bytes", scan_utf8_marks_bytes},
#if defined(POROPE_NEON_KERNELS)
            scan_kernel{"neon", scan_utf8_marks_neon},
#elif defined(POROPE_SIMD128_KERNELS)
            scan_kernel{"simd128", scan_utf8_marks_simd128},
#endif
    };
    static constexpr std::array faster_first{
        scan_kernel{"bytes", scan_utf8_marks_bytes},
        scan_kernel{"words", scan_utf8_marks_words},
    };
    if (compiler_vectorises) return slower_first;
    return faster_first;
}

// Pairs a scan with the loop over the same step by comparing function pointers, so the order of
// the rows does not matter. For example, scan_utf8_marks_bytes with utf8_text gives
// copy_segments_bytes for utf8_text, while the same scan with shift_jis_text is in no row and
// gives nullptr.
template <typename encoding, bool own_rules>
copy_loop_function<encoding, own_rules> copy_loop_for(terminator_scan scan) {
    // Resolved at compile time, so an instantiation holds the table of its own encoding and refers
    // to no loop of the other.
    if constexpr (encoding::encoding == text_encoding::shift_jis) {
        static constexpr std::array forms {
            copy_form<encoding, own_rules>{scan_terminators_words,
                                           copy_segments_words<encoding, own_rules>},
                copy_form<encoding, own_rules>{scan_terminators_bytes,
                                               copy_segments_bytes<encoding, own_rules>},
#if defined(POROPE_NEON_KERNELS)
                copy_form<encoding, own_rules>{scan_terminators_neon,
                                               copy_segments_neon<encoding, own_rules>},
#elif defined(POROPE_SIMD128_KERNELS)
                copy_form<encoding, own_rules>{scan_terminators_simd128,
                                               copy_segments_simd128<encoding, own_rules>},
#endif
        };
        return form_of(scan, forms);
    } else {
        // The same forms as above, keyed by the UTF-8 scans; the vector rows depend on the same
        // macros as the list in utf8_mark_scans, which keeps the two in step.
        static constexpr std::array forms {
            copy_form<encoding, own_rules>{scan_utf8_marks_words,
                                           copy_segments_words<encoding, own_rules>},
                copy_form<encoding, own_rules>{scan_utf8_marks_bytes,
                                               copy_segments_bytes<encoding, own_rules>},
#if defined(POROPE_NEON_KERNELS)
                copy_form<encoding, own_rules>{scan_utf8_marks_neon,
                                               copy_segments_neon<encoding, own_rules>},
#elif defined(POROPE_SIMD128_KERNELS)
                copy_form<encoding, own_rules>{scan_utf8_marks_simd128,
                                               copy_segments_simd128<encoding, own_rules>},
#endif
        };
        return form_of(scan, forms);
    }
}

// The encoding and own_rules are deduced from the return type, the one place where they appear in
// the signature.
template copy_loop_function<shift_jis_text, false> copy_loop_for(terminator_scan);
template copy_loop_function<shift_jis_text, true> copy_loop_for(terminator_scan);
template copy_loop_function<utf8_text, false> copy_loop_for(terminator_scan);
template copy_loop_function<utf8_text, true> copy_loop_for(terminator_scan);

// The list must not be empty, since shift_jis_length takes back(). When the count gives no result
// for a text, that caller counts it character by character instead.
std::span<const count_kernel> well_formed_counts() {
    static constexpr std::array<count_kernel, 1> kernels{
        {{"portable", shift_jis_length_of_well_formed_portable}}};
    return kernels;
}

// One entry, so find_zero always runs memchr here; it gives nullptr when the range holds no zero
// byte.
std::span<const zero_search_kernel> zero_searches() {
    static constexpr std::array<zero_search_kernel, 1> kernels{{{"memchr", find_zero_portable}}};
    return kernels;
}

}  // namespace porope
