// The copy loop over the portable step byte by byte, which the compiler spreads over the vector
// unit where there is one.
#include <type_traits>

#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/mark_blocks_bytes.hpp"
#include "converter/kernels/mark_blocks_portable.hpp"
#include "converter/kernels/mark_steps.hpp"
#include "converter/segment_converter_inline.hpp"

#define POROPE_COPY_FORM bytes_form
#define POROPE_COPY_TARGET
#include "converter/copy_loop.hpp"

namespace porope {
namespace {

// The byte loops inline in the loop, where their constant vectors stay in registers.
std::uint64_t inline_terminator_starts(const char* at) {
    return terminator_starts_of_block(reinterpret_cast<const unsigned char*>(at));
}

std::uint64_t inline_utf8_candidates(const char* at) {
    return utf8_candidates_of_block(reinterpret_cast<const unsigned char*>(at));
}

}  // namespace

template <typename encoding, bool own_rules>
const char* copy_segments_bytes(segment_converter<encoding, own_rules>& converter,
                                const char* begin, const char* end, const char*& scanned) {
    using step = std::conditional_t<encoding::encoding == text_encoding::utf8,
                                    mark_steps::utf8_candidates<inline_utf8_candidates>,
                                    mark_steps::exact<inline_terminator_starts>>;
    return bytes_form::copy_loop<encoding, own_rules, step>(converter).run(begin, end, scanned);
}

template const char* copy_segments_bytes(segment_converter<shift_jis_text, false>&, const char*,
                                         const char*, const char*&);
template const char* copy_segments_bytes(segment_converter<shift_jis_text, true>&, const char*,
                                         const char*, const char*&);
template const char* copy_segments_bytes(segment_converter<utf8_text, false>&, const char*,
                                         const char*, const char*&);
template const char* copy_segments_bytes(segment_converter<utf8_text, true>&, const char*,
                                         const char*, const char*&);

}  // namespace porope
