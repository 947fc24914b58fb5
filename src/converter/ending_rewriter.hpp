// Rewriting one segment: the chain of old endings in front of its terminator goes, the current
// ending takes its place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/ending_index.hpp"
#include "converter/ending_match.hpp"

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
// Strips text, at least two of the shortest old endings long, whose candidate rows are rows.
template <typename encoding>
strip_result strip_longer_text(std::string_view text, std::uint64_t rows);

// Text with the candidate rows rows, at least two of the shortest old endings long.
template <typename encoding>
[[gnu::always_inline]] inline strip_result strip_by_rows(std::string_view text,
                                                         std::uint64_t rows) {
    if (rows == 0) return {text.size(), {}};
    // One candidate that turns out not to match: the most common case of all in prose, where
    // ます ends like ざます and する like である.
    const bool one_row = (rows & (rows - 1)) == 0;
    if (one_row && !ending_match::tail_is<encoding>(text, std::countr_zero(rows))) {
        return {text.size(), {}};
    }
    return strip_longer_text<encoding>(text, rows);
}

// A text of at least the longest old ending. In prose most of these end in no old ending or in
// one candidate that does not match, in no order a predictor could learn, so both take one path:
// the last eight bytes of the one candidate (or of the sentinel row, which none match) against
// those of the text.
template <typename encoding>
[[gnu::always_inline]] inline strip_result strip_long_text(std::string_view text,
                                                           std::uint64_t rows) {
    static_assert(row_index<encoding>::longest >= 8 && row_index<encoding>::sentinel_row < 64);
    constexpr auto none = std::uint64_t{1} << row_index<encoding>::sentinel_row;
    const auto row = static_cast<std::size_t>(std::countr_zero(rows | none));
    const bool may_match = ending_match::last_eight_are<encoding>(text, row);
    const bool more_rows = (rows & (rows - 1)) != 0;
    if (!(may_match | more_rows)) return {text.size(), {}};
    return strip_longer_text<encoding>(text, rows);
}

// Most texts end in no old ending, and a text shorter than two of the shortest old endings has
// room for one of those at most, which never replaces: both are decided by one lookup and at
// most one compare, without a call. Runs of short sentences and plain prose are made of these, so
// this part is inline.
template <typename encoding>
[[gnu::always_inline]] inline strip_result strip_old_endings(std::string_view text) {
    constexpr std::size_t shortest = row_index<encoding>::shortest;
    if (text.size() >= row_index<encoding>::longest) [[likely]] {
        return strip_long_text<encoding>(text, row_index<encoding>::candidates(text));
    }
    if constexpr (encoding::shortest_rewritten_text < shortest) {
        if (text.size() < shortest) return {text.size(), {}};
    }
    static_assert(2 * shortest >= row_index<encoding>::depth);
    if (text.size() - shortest < shortest) {
        const bool strip = row_index<encoding>::shortest_candidates(text) != 0;
        return {text.size() - (strip ? shortest : 0), {}};
    }
    return strip_by_rows<encoding>(text, row_index<encoding>::candidates(text));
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
