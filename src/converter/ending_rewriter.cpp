#include "converter/ending_rewriter.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "converter/ending_match.hpp"
#include "converter/tables/table_checks.hpp"

namespace porope {
namespace {

using ending_match::tail_is;

// The first of rows, in row order, whose old ending is the tail of text; the sentinel row if
// none.
template <typename encoding>
std::size_t first_matching_row(std::string_view text, std::uint64_t rows) {
    for (; rows != 0; rows &= rows - 1) {
        const auto row = static_cast<std::size_t>(std::countr_zero(rows));
        if (tail_is<encoding>(text, row)) return row;
    }
    return row_index<encoding>::sentinel_row;
}

// The rows that can match what is left of a text after a strip, however short it is.
template <typename encoding>
std::uint64_t candidates_of(std::string_view text) {
    using index = row_index<encoding>;
    // Most texts are still longer than every old ending: one compare for those.
    if (text.size() >= index::longest) [[likely]] {
        return index::candidates(text);
    }
    if (text.size() < index::shortest) return 0;
    return text.size() < index::depth ? index::shortest_candidates(text) : index::candidates(text);
}

}  // namespace

template <typename encoding>
strip_result strip_longer_text(std::string_view text, std::uint64_t rows) {
    auto row = first_matching_row<encoding>(text, rows);
    while (row != row_index<encoding>::sentinel_row) {
        const auto& rule = encoding::rules[row];
        text.remove_suffix(rule.old_ending.size());
        // Nothing more can be stripped after a replacement (checked at compile time).
        if (!rule.replacement.empty()) return {text.size(), rule.replacement};
        row = first_matching_row<encoding>(text, candidates_of<encoding>(text));
    }
    return {text.size(), {}};
}

template strip_result strip_longer_text<shift_jis_text>(std::string_view text, std::uint64_t rows);
template strip_result strip_longer_text<utf8_text>(std::string_view text, std::uint64_t rows);

}  // namespace porope
