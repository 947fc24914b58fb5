// Rewriting one segment: the chain of old endings in front of its terminator goes, the current
// ending takes its place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/ending_index.hpp"
#include "converter/ending_match.hpp"
#include "converter/tables/table_checks.hpp"

namespace porope {

// A rewritten segment, as the four pieces that are written one after the other.
struct rewritten_segment {
    std::string_view kept;         // the text in front of the stripped chain
    std::string_view replacement;  // what a replacing rule left (そうか, どうか) or empty
    std::string_view ending;       // the current ending
    std::string_view terminator;   // the segment's own mark
};

// Returns how many bytes of text survive stripping, and the replacement that follows them.
struct strip_result {
    std::size_t kept_size;
    std::string_view replacement;
};

namespace strip_steps {

// The first of rows, in row order, whose old ending is the tail of text; the sentinel row if
// none.
template <typename encoding>
[[gnu::always_inline]] inline std::size_t first_matching_row(std::string_view text,
                                                             std::uint64_t rows) {
    for (; rows != 0; rows &= rows - 1) {
        const auto row = static_cast<std::size_t>(std::countr_zero(rows));
        if (ending_match::tail_is<encoding>(text, row)) return row;
    }
    return row_index<encoding>::sentinel_row;
}

// The rows that can match what is left of a text after a strip, however short it is.
template <typename encoding>
[[gnu::always_inline]] inline std::uint64_t candidates_of(std::string_view text) {
    using index = row_index<encoding>;
    // Most texts are still longer than every old ending: one compare for those.
    if (text.size() >= index::longest) [[likely]] {
        return index::candidates(text);
    }
    if (text.size() < index::shortest) return 0;
    return text.size() < index::depth ? index::shortest_candidates(text) : index::candidates(text);
}

}  // namespace strip_steps

// Strips text, at least two of the shortest old endings long, whose candidate rows are rows:
// the chain of old endings, one at a time.
template <typename encoding>
[[gnu::always_inline]] inline strip_result strip_chain(std::string_view text, std::uint64_t rows) {
    auto row = strip_steps::first_matching_row<encoding>(text, rows);
    while (row != row_index<encoding>::sentinel_row) {
        const auto& rule = encoding::rules[row];
        text.remove_suffix(rule.old_ending.size());
        // Nothing more can be stripped after a replacement (checked at compile time).
        if (!rule.replacement.empty()) return {text.size(), rule.replacement};
        row = strip_steps::first_matching_row<encoding>(text,
                                                        strip_steps::candidates_of<encoding>(text));
    }
    return {text.size(), {}};
}

// The same, out of line.
template <typename encoding>
strip_result strip_longer_text(std::string_view text, std::uint64_t rows);

// The chain is stripped inline where the caller's registers are free for it, as in the copy
// loop's listed form, where about half the segments of generated prose take it; elsewhere by a
// call, which keeps a loop over many short segments in registers.
template <typename encoding, bool chain_inline>
[[gnu::always_inline]] inline strip_result strip_rest(std::string_view text, std::uint64_t rows) {
    if constexpr (chain_inline) {
        return strip_chain<encoding>(text, rows);
    } else {
        return strip_longer_text<encoding>(text, rows);
    }
}

// Text with the candidate rows rows, at least two of the shortest old endings long.
template <typename encoding, bool chain_inline = false>
[[gnu::always_inline]] inline strip_result strip_by_rows(std::string_view text,
                                                         std::uint64_t rows) {
    if (rows == 0) return {text.size(), {}};
    // One candidate that turns out not to match: the most common case of all in prose, where
    // ます ends like ざます and する like である.
    const bool one_row = (rows & (rows - 1)) == 0;
    if (one_row && !ending_match::tail_is<encoding>(text, std::countr_zero(rows))) {
        return {text.size(), {}};
    }
    return strip_rest<encoding, chain_inline>(text, rows);
}

// A text of at least the longest old ending. In prose most of these end in no old ending or in
// one candidate that does not match, in no order a predictor could learn, so both take one path:
// the last eight bytes of the one candidate (or of the sentinel row, which none match) against
// those of the text.
template <typename encoding, bool chain_inline = false>
[[gnu::always_inline]] inline strip_result strip_long_text(std::string_view text,
                                                           std::uint64_t rows) {
    static_assert(row_index<encoding>::longest >= 8 && row_index<encoding>::sentinel_row < 64);
    constexpr auto none = std::uint64_t{1} << row_index<encoding>::sentinel_row;
    const auto row = static_cast<std::size_t>(std::countr_zero(rows | none));
    const bool may_match = ending_match::last_eight_are<encoding>(text, row);
    const bool more_rows = (rows & (rows - 1)) != 0;
    if (!(may_match | more_rows)) return {text.size(), {}};
    return strip_rest<encoding, chain_inline>(text, rows);
}

// A text shorter than two of the shortest old endings has room for one of those at most, which
// never replaces. Its size and bytes decide together, without a branch: runs of short sentences
// hold such texts of mixed sizes in no order a predictor could learn. The text is the front of a
// segment, so a text too short for an old ending is looked up together with its mark's first
// bytes, which no old ending ends in (one of the tables' checks).
template <typename encoding>
[[gnu::always_inline]] inline std::size_t kept_of_short_text(std::string_view text) {
    constexpr std::size_t shortest = row_index<encoding>::shortest;
    static_assert(2 * shortest >= row_index<encoding>::depth);
    static_assert(encoding::mark_size >= shortest &&
                  table_checks::old_endings_hold_no_mark<encoding>());
    // A text one byte short of an old ending is looked up with its mark's first byte: a carry,
    // not a choice, which a compiler may make a branch of.
    static_assert(shortest - encoding::shortest_rewritten_text <= 1);
    const std::size_t looked_up_end =
        text.size() + static_cast<std::size_t>(text.size() < shortest);
    const auto rows = row_index<encoding>::shortest_candidates(
        {text.data() + looked_up_end - shortest, shortest});
    return text.size() - shortest * static_cast<std::size_t>(rows != 0);
}

// Most texts end in no old ending, which one lookup and at most one compare decide, without a
// call. Runs of short sentences and plain prose are made of these, so this part is inline. text
// is the front of a segment, which does not pass unchanged.
template <typename encoding, bool chain_inline = false>
[[gnu::always_inline]] inline strip_result strip_old_endings(std::string_view text) {
    if (text.size() >= row_index<encoding>::longest) [[likely]] {
        return strip_long_text<encoding, chain_inline>(text, row_index<encoding>::candidates(text));
    }
    if (text.size() < 2 * row_index<encoding>::shortest) {
        return {kept_of_short_text<encoding>(text), {}};
    }
    return strip_by_rows<encoding, chain_inline>(text, row_index<encoding>::candidates(text));
}

// segment ends with a mark and does not pass unchanged.
template <typename encoding>
rewritten_segment rewrite_ending(std::string_view segment, std::string_view ending) {
    const auto text = segment.substr(0, segment.size() - encoding::mark_size);
    const auto stripped = strip_old_endings<encoding>(text);
    return {text.substr(0, stripped.kept_size), stripped.replacement, ending,
            segment.substr(text.size())};
}

}  // namespace porope
