#include "library_terms.hpp"

#include <stdexcept>

namespace porope_python {

porope::conversion_settings settings_of(bool utf8, int ending, bool katakana) {
    constexpr int ending_count = static_cast<int>(porope::cat_ending::myah) + 1;
    if (ending < 0 || ending >= ending_count) throw std::invalid_argument("no such ending index");
    return {static_cast<porope::cat_ending>(ending),
            katakana ? porope::kana::katakana : porope::kana::hiragana,
            utf8 ? porope::text_encoding::utf8 : porope::text_encoding::shift_jis};
}

bool ended_normally(porope::conversion_end end) {
    switch (end) {
        case porope::conversion_end::normal: return true;
        case porope::conversion_end::segment_too_long: return false;
        case porope::conversion_end::read_failed:
        case porope::conversion_end::write_failed: break;
    }
    throw std::logic_error("a conversion in memory ended with a read or write failure");
}

}  // namespace porope_python
