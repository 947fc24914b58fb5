// Which rows can match a text, by the text's last bytes and its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/rule_table.hpp"

namespace porope::row_index {

// The rows whose old ending could end in the last bytes of text, as far as its last levels
// bytes tell; text is at least that long.
template <typename encoding>
[[gnu::always_inline]] inline std::uint64_t ending_in(const rule_table<encoding>& table,
                                                      std::string_view text, std::size_t levels) {
    const char* const end = text.data() + text.size();
    std::uint64_t rows = ~std::uint64_t{0};
    for (std::size_t from_end = 0; from_end < levels; ++from_end) {
        rows &= table.by_byte[from_end][static_cast<unsigned char>(*(end - 1 - from_end))];
    }
    return rows;
}

// The rows that can match a text of at least every old ending and the index's depth: those
// whose old ending may end in its last bytes, as far as the places looked at tell; a compare
// confirms them. The last byte of each of the last two characters is looked at: the lead bytes
// between them tell next to nothing in kana.
template <typename encoding>
[[gnu::always_inline]] inline std::uint64_t candidates_of_long(const rule_table<encoding>& table,
                                                               std::string_view text) {
    const char* const end = text.data() + text.size();
    std::uint64_t rows = ~std::uint64_t{0};
    for (std::size_t from_end : encoding::row_index_places) {
        rows &= table.by_byte[from_end][static_cast<unsigned char>(*(end - 1 - from_end))];
    }
    return rows;
}

// The same for a text at least the index's depth long, which not every old ending may fit in.
template <typename encoding>
[[gnu::always_inline]] inline std::uint64_t candidates(const rule_table<encoding>& table,
                                                       std::string_view text) {
    const std::uint64_t rows = candidates_of_long(table, text);
    // Most texts are longer than every old ending, which all fit in them then.
    if (text.size() >= table.longest) [[likely]] {
        return rows;
    }
    return rows & table.fitting[text.size()];
}

// The same for a text of any size: every byte the index holds that the text has.
template <typename encoding>
inline std::uint64_t candidates_of_any(const rule_table<encoding>& table, std::string_view text) {
    if (text.size() < table.shortest) return 0;
    const std::size_t levels =
        text.size() < encoding::row_index_depth ? text.size() : encoding::row_index_depth;
    const std::size_t fitting = text.size() < table.longest ? text.size() : table.longest;
    return ending_in(table, text, levels) & table.fitting[fitting];
}

// The same for a text that has room for the shortest old endings only, with short_lookup: their
// bytes alone decide, exactly.
template <typename encoding>
[[gnu::always_inline]] inline std::uint64_t shortest_candidates(const rule_table<encoding>& table,
                                                                std::string_view text) {
    return ending_in(table, text, table.shortest) & table.fitting[table.shortest];
}

}  // namespace porope::row_index
