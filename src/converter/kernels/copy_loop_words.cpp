// The copy loop over the portable step a machine word at a time, for processors without a vector
// unit.
#include <type_traits>

#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/mark_blocks_portable.hpp"
#include "converter/kernels/mark_steps.hpp"
#include "converter/segment_converter_inline.hpp"

// These come before the include, because the loop is compiled under the name given here; a
// distinct name per form keeps the loops apart in one program. The empty target leaves the loop to
// the build's default processor.
#define POROPE_COPY_FORM words_form
#define POROPE_COPY_TARGET
#include "converter/copy_loop.hpp"

namespace porope {

// Both encodings go through mark_steps::exact here, whereas the byte form hands its UTF-8 scan to
// utf8_candidates. The block functions are template arguments, so the step is bound to them at
// compile time rather than through a pointer.
template <typename encoding, bool own_rules>
const char* copy_segments_words(segment_converter<encoding, own_rules>& converter,
                                const char* begin, const char* end, const char*& scanned) {
    using step = std::conditional_t<encoding::encoding == text_encoding::utf8,
                                    mark_steps::exact<utf8_mark_starts_words>,
                                    mark_steps::exact<terminator_starts_words>>;
    return words_form::copy_loop<encoding, own_rules, step>(converter).run(begin, end, scanned);
}

// Instantiated for both encodings with and without own_rules, the same four as the other forms, so
// that a table can name this form for whichever combination it serves.
template const char* copy_segments_words(segment_converter<shift_jis_text, false>&, const char*,
                                         const char*, const char*&);
template const char* copy_segments_words(segment_converter<shift_jis_text, true>&, const char*,
                                         const char*, const char*&);
template const char* copy_segments_words(segment_converter<utf8_text, false>&, const char*,
                                         const char*, const char*&);
template const char* copy_segments_words(segment_converter<utf8_text, true>&, const char*,
                                         const char*, const char*&);

}  // namespace porope
