// The copy loop compiled for AVX2, with the BMI1 and POPCNT that every processor with AVX2 has:
// chosen with the AVX2 scans, only where the processor has all three.
#include <type_traits>

#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/mark_blocks_avx2.hpp"
#include "converter/segment_converter_inline.hpp"

#define POROPE_COPY_FORM avx2_form
#define POROPE_COPY_TARGET , gnu::target("avx2,bmi,popcnt")
#include "converter/copy_loop.hpp"

namespace porope {

template <typename encoding, bool own_rules>
[[gnu::target("avx2,bmi,popcnt")]] const char* copy_segments_avx2(
    segment_converter<encoding, own_rules>& converter, const char* begin, const char* end,
    const char*& scanned) {
    using step = std::conditional_t<encoding::encoding == text_encoding::utf8,
                                    avx2_blocks::utf8_step, avx2_blocks::shift_jis_step>;
    return avx2_form::copy_loop<encoding, own_rules, step>(converter).run(begin, end, scanned);
}

template const char* copy_segments_avx2(segment_converter<shift_jis_text, false>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_avx2(segment_converter<shift_jis_text, true>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_avx2(segment_converter<utf8_text, false>&, const char*,
                                        const char*, const char*&);
template const char* copy_segments_avx2(segment_converter<utf8_text, true>&, const char*,
                                        const char*, const char*&);

}  // namespace porope
