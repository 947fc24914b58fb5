/*
 * Compiles the chain stripping once per encoding; the explicit instantiations give callers that
 * see only the template's declaration something to link to.
 */
#include "converter/ending_rewriter.hpp"

namespace porope {

template <typename encoding>
strip_result strip_longer_text(std::string_view text, std::uint64_t rows) {
    return strip_chain<encoding>(text, rows);
}

template strip_result strip_longer_text<shift_jis_text>(std::string_view text, std::uint64_t rows);
template strip_result strip_longer_text<utf8_text>(std::string_view text, std::uint64_t rows);

}  // namespace porope
