/*
 * Builds the strip chain as an ordinary function for both encodings. The header's strip_rest calls
 * it whenever chain_inline is false, and links against the two instantiations below.
 */
#include "converter/ending_rewriter.hpp"

namespace porope {

template <typename encoding>
strip_result strip_longer_text(const rule_table<encoding>& table, std::string_view text,
                               std::uint64_t rows) {
    // The rows go on as found, so the first lookup is not repeated; later ones happen inside the
    // chain.
    return strip_chain(table, text, rows);
}

template strip_result strip_longer_text(const rule_table<shift_jis_text>& table,
                                        std::string_view text, std::uint64_t rows);
template strip_result strip_longer_text(const rule_table<utf8_text>& table, std::string_view text,
                                        std::uint64_t rows);

}  // namespace porope
