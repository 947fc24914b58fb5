// The copy loop over the SSE2 step, for x86-64 processors without AVX2.
#include <type_traits>

#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/mark_blocks_sse2.hpp"
#include "converter/segment_converter_inline.hpp"

// Set ahead of copy_loop.hpp, and the same name as the scope used in copy_segments_sse2. No target
// attribute is needed, unlike in the AVX2 form: SSE2 is part of the x86-64 baseline, so the
// build's default code generation already has it.
#define POROPE_COPY_FORM sse2_form
#define POROPE_COPY_TARGET
#include "converter/copy_loop.hpp"

namespace porope {

// The step is a type, chosen by encoding while compiling; own_rules has no part in that choice and
// just passes through to the loop.
template <typename encoding, bool own_rules>
const char* copy_segments_sse2(segment_converter<encoding, own_rules>& converter, const char* begin,
                               const char* end, const char*& scanned) {
    using step = std::conditional_t<encoding::encoding == text_encoding::utf8,
                                    sse2_blocks::utf8_step, sse2_blocks::shift_jis_step>;
    return sse2_form::copy_loop<encoding, own_rules, step>(converter).run(begin, end, scanned);
}

// A new encoding or another own_rules value needs its own line here, or a use of that combination
// fails at link time, since the body is not in the header.
template const char* copy_segments_sse2(segment_converter<shift_jis_text, false>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_sse2(segment_converter<shift_jis_text, true>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_sse2(segment_converter<utf8_text, false>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_sse2(segment_converter<utf8_text, true>&, const char*,
                                        const char*, const char*&);

}  // namespace porope
