// Rewriting one segment: the chain of old endings in front of its terminator goes, the current
// ending takes its place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/ending_index.hpp"
#include "converter/ending_match.hpp"
#include "converter/rule_table.hpp"

namespace porope {

// A rewritten segment, as the four pieces that are written one after the other.
struct rewritten_segment {
    std::string_view kept;         // the text in front of the stripped chain
    std::string_view replacement;  // what a replacing or final row left, or empty
    std::string_view ending;       // the current ending; empty after a final row
    std::string_view terminator;   // the segment's own mark
};

// Returns how many bytes of text survive stripping, and the replacement that follows them;
// after a final row no ending follows.
struct strip_result {
    std::size_t kept_size;
    std::string_view replacement;
    bool final = false;
};

namespace strip_steps {

// Whether the row's old ending is the tail of text: with a bit for each row the index has
// made sure that it fits.
template <typename encoding>
[[gnu::always_inline]] inline bool row_matches(const rule_table<encoding>& table,
                                               std::string_view text, std::size_t row) {
    return ending_match::tail_is(table.packed[row], table.rules[row].old_ending, text);
}

// The first row of a group of rows that matches text, or the sentinel row.
template <typename encoding>
std::size_t first_matching_in_group(const rule_table<encoding>& table, std::string_view text,
                                    std::size_t group) {
    const std::size_t first = group * table.group;
    const std::size_t end =
        first + table.group < table.sentinel_row ? first + table.group : table.sentinel_row;
    for (std::size_t row = first; row < end; ++row) {
        const auto old = table.rules[row].old_ending;
        if (old.size() <= text.size() &&
            ending_match::tail_is(table.grouped_packed[row], old, text)) {
            return row;
        }
    }
    return table.sentinel_row;
}

// The first of rows, in row order, whose old ending is the tail of text; the sentinel row if
// none.
template <typename encoding>
[[gnu::always_inline]] inline std::size_t first_matching_row(const rule_table<encoding>& table,
                                                             std::string_view text,
                                                             std::uint64_t rows) {
    for (; rows != 0; rows &= rows - 1) {
        const auto bit = static_cast<std::size_t>(std::countr_zero(rows));
        if (table.group != 1) [[unlikely]] {
            const auto row = first_matching_in_group(table, text, bit);
            if (row != table.sentinel_row) return row;
            continue;
        }
        if (row_matches(table, text, bit)) return bit;
    }
    return table.sentinel_row;
}

// The rows that can match what is left of a text after a strip, however short it is.
template <typename encoding>
[[gnu::always_inline]] inline std::uint64_t candidates_of(const rule_table<encoding>& table,
                                                          std::string_view text) {
    // Most texts are still longer than every old ending: one compare for those.
    if (text.size() >= table.long_lookup) [[likely]] {
        return row_index::candidates_of_long(table, text);
    }
    if (text.size() < encoding::row_index_depth) return row_index::candidates_of_any(table, text);
    return row_index::candidates(table, text);
}

}  // namespace strip_steps

// Strips text whose candidate rows are rows: the chain of old endings, one at a time.
template <typename encoding>
[[gnu::always_inline]] inline strip_result strip_chain(const rule_table<encoding>& table,
                                                       std::string_view text, std::uint64_t rows) {
    auto row = strip_steps::first_matching_row(table, text, rows);
    while (row != table.sentinel_row) {
        const auto& rule = table.rules[row];
        text.remove_suffix(rule.old_ending.size());
        // A replacing or final row ends the strip.
        if (rule.kind != row_kind::strip) {
            return {text.size(), rule.replacement, rule.kind == row_kind::final};
        }
        row = strip_steps::first_matching_row(table, text, strip_steps::candidates_of(table, text));
    }
    return {text.size(), {}};
}

// The same, out of line.
template <typename encoding>
strip_result strip_longer_text(const rule_table<encoding>& table, std::string_view text,
                               std::uint64_t rows);

// The chain is stripped inline where the caller's registers are free for it, as in the copy
// loop's listed form, where about half the segments of generated prose take it; elsewhere by a
// call, which keeps a loop over many short segments in registers.
template <typename encoding, bool chain_inline>
[[gnu::always_inline]] inline strip_result strip_rest(const rule_table<encoding>& table,
                                                      std::string_view text, std::uint64_t rows) {
    if constexpr (chain_inline) {
        return strip_chain(table, text, rows);
    } else {
        return strip_longer_text(table, text, rows);
    }
}

// Text with the candidate rows rows.
template <typename encoding, bool chain_inline = false>
[[gnu::always_inline]] inline strip_result strip_by_rows(const rule_table<encoding>& table,
                                                         std::string_view text,
                                                         std::uint64_t rows) {
    if (rows == 0) return {text.size(), {}};
    // One candidate that turns out not to match: the most common case of all in prose, where
    // ます ends like ざます and する like である.
    const bool one_row = (rows & (rows - 1)) == 0 && table.group == 1;
    if (one_row && !strip_steps::row_matches(table, text, std::countr_zero(rows))) {
        return {text.size(), {}};
    }
    return strip_rest<encoding, chain_inline>(table, text, rows);
}

// A text of at least the longest old ending and eight bytes. In prose most of these end in no
// old ending or in one candidate that does not match, in no order a predictor could learn, so
// both take one path: the last eight bytes of the one candidate (or of the sentinel row, which
// none match) against those of the text.
template <typename encoding, bool chain_inline = false>
[[gnu::always_inline]] inline strip_result strip_long_text(const rule_table<encoding>& table,
                                                           std::string_view text,
                                                           std::uint64_t rows) {
    const auto row = static_cast<std::size_t>(std::countr_zero(rows | no_row_bit));
    const bool may_match = ending_match::last_eight_are(table.packed[row], text);
    const bool more_rows = (rows & (rows - 1)) != 0;
    if (!(may_match | more_rows)) return {text.size(), {}};
    return strip_rest<encoding, chain_inline>(table, text, rows);
}

// A text shorter than two of the shortest old endings has room for one of those at most, which
// never replaces. Its size and bytes decide together, without a branch: runs of short sentences
// hold such texts of mixed sizes in no order a predictor could learn. The text is the front of a
// segment, so a text too short for an old ending is looked up together with its mark's first
// bytes, which no old ending ends in (short_lookup says so).
template <typename encoding>
[[gnu::always_inline]] inline std::size_t kept_of_short_text(const rule_table<encoding>& table,
                                                             std::string_view text) {
    const std::size_t shortest = table.shortest;
    // A text one byte short of an old ending is looked up with its mark's first byte: a carry,
    // not a choice, which a compiler may make a branch of.
    const std::size_t looked_up_end =
        text.size() + static_cast<std::size_t>(text.size() < shortest);
    const std::string_view looked_up{text.data() + looked_up_end - shortest, shortest};
    const bool strips = row_index::shortest_candidates(table, looked_up) != 0;
    return text.size() - shortest * static_cast<std::size_t>(strips);
}

// Most texts end in no old ending, which one lookup and at most one compare decide, without a
// call. Runs of short sentences and plain prose are made of these, so this part is inline. text
// is the front of a segment, which does not pass unchanged.
template <typename encoding, bool chain_inline = false>
[[gnu::always_inline]] inline strip_result strip_old_endings(const rule_table<encoding>& table,
                                                             std::string_view text) {
    if (text.size() >= table.long_text) [[likely]] {
        return strip_long_text<encoding, chain_inline>(table, text,
                                                       row_index::candidates_of_long(table, text));
    }
    if (text.size() < table.short_text) return {kept_of_short_text(table, text), {}};
    return strip_by_rows<encoding, chain_inline>(table, text,
                                                 strip_steps::candidates_of(table, text));
}

// segment ends with a mark of mark_size bytes and does not pass unchanged.
template <typename encoding>
rewritten_segment rewrite_ending(const rule_table<encoding>& table, std::string_view segment,
                                 std::size_t mark_size, std::string_view ending) {
    const auto text = segment.substr(0, segment.size() - mark_size);
    const auto stripped = strip_old_endings<encoding>(table, text);
    return {text.substr(0, stripped.kept_size), stripped.replacement,
            stripped.final ? std::string_view{} : ending, segment.substr(text.size())};
}

}  // namespace porope
