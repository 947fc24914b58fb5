// The forms of the copy loop (converter/copy_loop.hpp): one for each mark scan of the build,
// the loop over that scan's step for a block, compiled for the processor it runs on.
#pragma once

#include <array>
#include <cstddef>

#include "converter/kernels/terminator_scan.hpp"

namespace porope {

template <typename encoding, bool own_rules>
class segment_converter;
struct shift_jis_text;
struct utf8_text;

// Copies the segments of [begin, end) in place; see segment_converter::copy_segments.
template <typename encoding, bool own_rules>
using copy_loop_function = const char* (*)(segment_converter<encoding, own_rules>& converter,
                                           const char* begin, const char* end,
                                           const char*& scanned);

// Each form of the loop, as its file builds it.
template <typename encoding, bool own_rules>
const char* copy_segments_words(segment_converter<encoding, own_rules>& converter,
                                const char* begin, const char* end, const char*& scanned);
template <typename encoding, bool own_rules>
const char* copy_segments_bytes(segment_converter<encoding, own_rules>& converter,
                                const char* begin, const char* end, const char*& scanned);
template <typename encoding, bool own_rules>
const char* copy_segments_sse2(segment_converter<encoding, own_rules>& converter, const char* begin,
                               const char* end, const char*& scanned);
template <typename encoding, bool own_rules>
const char* copy_segments_avx2(segment_converter<encoding, own_rules>& converter, const char* begin,
                               const char* end, const char*& scanned);
template <typename encoding, bool own_rules>
const char* copy_segments_neon(segment_converter<encoding, own_rules>& converter, const char* begin,
                               const char* end, const char*& scanned);
template <typename encoding, bool own_rules>
const char* copy_segments_simd128(segment_converter<encoding, own_rules>& converter,
                                  const char* begin, const char* end, const char*& scanned);

// The form of the loop that goes with scan, one of the scans of the build (terminator_scans()
// in Shift_JIS, utf8_mark_scans() in UTF-8): the loop over the same step. nullptr for any other
// scan, which then finds the marks of the general path alone.
template <typename encoding, bool own_rules>
copy_loop_function<encoding, own_rules> copy_loop_for(terminator_scan scan);

// A scan and the form of the loop over its step, for the choice files' tables.
template <typename encoding, bool own_rules>
struct copy_form {
    terminator_scan scan;
    copy_loop_function<encoding, own_rules> copy;
};

// cppcheck takes the scan, a pointer to a function, for a pointer to data that could be const.
template <typename encoding, bool own_rules, std::size_t n>
copy_loop_function<encoding, own_rules> form_of(
    // cppcheck-suppress constParameter
    terminator_scan scan, const std::array<copy_form<encoding, own_rules>, n>& forms) {
    for (const auto& form : forms) {
        if (form.scan == scan) return form.copy;
    }
    return nullptr;
}

}  // namespace porope
