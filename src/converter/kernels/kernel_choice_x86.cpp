// The choice of kernels on x86-64: AVX2 where the processor has it, SSE2 everywhere else; and
// the form of the copy loop that goes with each scan.
#include <array>

#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"
#include "converter/kernels/zero_search.hpp"
#include "converter/text_encodings.hpp"

namespace porope {

bool processor_has_avx2() {
#if defined(POROPE_SSE2_ONLY)
    // Built to run the SSE2 kernels on any processor (POROPE_AVX2_KERNELS off).
    return false;
#elif defined(__GNUC__)
    // Also true only when the system saves the vector registers. The init makes it safe to ask
    // before main, from a program's static initialisers. The AVX2 copy loop also counts bits
    // with POPCNT and finds them with BMI1's TZCNT, which on a processor without it runs as BSF
    // and leaves the result of 0 undefined: every processor with AVX2 has both, but a virtual
    // machine may hide them.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("bmi") != 0 &&
           __builtin_cpu_supports("popcnt") != 0;
#else
    return false;
#endif
}

namespace {

template <typename kernel, std::size_t n>
std::span<const kernel> all_but_avx2_unless_here(const std::array<kernel, n>& kernels) {
    static const bool avx2 = processor_has_avx2();
    return std::span<const kernel>(kernels).first(avx2 ? n : n - 1);
}

}  // namespace

std::span<const scan_kernel> terminator_scans() {
    static constexpr std::array<scan_kernel, 4> kernels{{
        {"words", scan_terminators_words},
        {"bytes", scan_terminators_bytes},
        {"sse2", scan_terminators_sse2},
        {"avx2", scan_terminators_avx2},
    }};
    return all_but_avx2_unless_here(kernels);
}

std::span<const scan_kernel> utf8_mark_scans() {
    static constexpr std::array<scan_kernel, 4> kernels{{
        {"words", scan_utf8_marks_words},
        {"bytes", scan_utf8_marks_bytes},
        {"sse2", scan_utf8_marks_sse2},
        {"avx2", scan_utf8_marks_avx2},
    }};
    return all_but_avx2_unless_here(kernels);
}

template <typename encoding, bool own_rules>
copy_loop_function<encoding, own_rules> copy_loop_for(terminator_scan scan) {
    if constexpr (encoding::encoding == text_encoding::shift_jis) {
        static constexpr std::array forms{
            copy_form<encoding, own_rules>{scan_terminators_words,
                                           copy_segments_words<encoding, own_rules>},
            copy_form<encoding, own_rules>{scan_terminators_bytes,
                                           copy_segments_bytes<encoding, own_rules>},
            copy_form<encoding, own_rules>{scan_terminators_sse2,
                                           copy_segments_sse2<encoding, own_rules>},
            copy_form<encoding, own_rules>{scan_terminators_avx2,
                                           copy_segments_avx2<encoding, own_rules>},
        };
        return form_of(scan, forms);
    } else {
        static constexpr std::array forms{
            copy_form<encoding, own_rules>{scan_utf8_marks_words,
                                           copy_segments_words<encoding, own_rules>},
            copy_form<encoding, own_rules>{scan_utf8_marks_bytes,
                                           copy_segments_bytes<encoding, own_rules>},
            copy_form<encoding, own_rules>{scan_utf8_marks_sse2,
                                           copy_segments_sse2<encoding, own_rules>},
            copy_form<encoding, own_rules>{scan_utf8_marks_avx2,
                                           copy_segments_avx2<encoding, own_rules>},
        };
        return form_of(scan, forms);
    }
}

template copy_loop_function<shift_jis_text, false> copy_loop_for(terminator_scan);
template copy_loop_function<shift_jis_text, true> copy_loop_for(terminator_scan);
template copy_loop_function<utf8_text, false> copy_loop_for(terminator_scan);
template copy_loop_function<utf8_text, true> copy_loop_for(terminator_scan);

std::span<const count_kernel> well_formed_counts() {
    static constexpr std::array<count_kernel, 2> kernels{{
        {"portable", shift_jis_length_of_well_formed_portable},
        {"avx2", shift_jis_length_of_well_formed_avx2},
    }};
    return all_but_avx2_unless_here(kernels);
}

std::span<const zero_search_kernel> zero_searches() {
    static constexpr std::array<zero_search_kernel, 2> kernels{{
        {"memchr", find_zero_portable},
        {"avx2", find_zero_avx2},
    }};
    return all_but_avx2_unless_here(kernels);
}

}  // namespace porope
