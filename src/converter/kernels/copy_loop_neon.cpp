// The copy loop over the NEON step, for 64-bit ARM.
#include <type_traits>

#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/mark_blocks_neon.hpp"
#include "converter/segment_converter_inline.hpp"

// Both macros have to stand before the include of copy_loop.hpp. The form name is the scope that
// copy_segments_neon takes copy_loop from, so the two must agree. The target stays empty because
// NEON belongs to the 64-bit ARM baseline.
#define POROPE_COPY_FORM neon_form
#define POROPE_COPY_TARGET
#include "converter/copy_loop.hpp"

namespace porope {

// The encoding picks the block step at compile time, so the loop has no choice of scan left to
// make while it runs.
template <typename encoding, bool own_rules>
const char* copy_segments_neon(segment_converter<encoding, own_rules>& converter, const char* begin,
                               const char* end, const char*& scanned) {
    using step = std::conditional_t<encoding::encoding == text_encoding::utf8,
                                    neon_blocks::utf8_step, neon_blocks::shift_jis_step>;
    return neon_form::copy_loop<encoding, own_rules, step>(converter).run(begin, end, scanned);
}

// The template's body is in this file alone, so callers that see just the declaration in
// copy_forms.hpp link against these four combinations of encoding and own_rules.
template const char* copy_segments_neon(segment_converter<shift_jis_text, false>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_neon(segment_converter<shift_jis_text, true>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_neon(segment_converter<utf8_text, false>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_neon(segment_converter<utf8_text, true>&, const char*,
                                        const char*, const char*&);

}  // namespace porope
