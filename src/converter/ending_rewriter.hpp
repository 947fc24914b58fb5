// Rewriting one segment: the chain of old endings in front of its terminator goes, the current
// ending takes its place.
#pragma once

#include <cstddef>
#include <string_view>

#include "converter/ending_index.hpp"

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
template <typename encoding>
strip_result strip_longer_text(std::string_view text);

// Most texts end in no old ending, and a text shorter than two of the shortest old endings has
// room for one of those at most, which never replaces: both are decided by one lookup, without
// a call. Runs of short sentences and plain prose are made of these, so this part is inline.
template <typename encoding>
[[gnu::always_inline]] inline strip_result strip_old_endings(std::string_view text) {
    constexpr std::size_t shortest = ending_index::shortest_old_ending<encoding>;
    constexpr std::size_t depth = ending_index::lookup_depth<encoding>;
    if constexpr (encoding::shortest_rewritten_text < depth) {
        if (text.size() < depth) return {text.size(), {}};
    }
    if (text.size() - shortest < shortest) {
        const bool strip = ending_index::candidate_shortest_rows<encoding>(text) != 0;
        return {text.size() - (strip ? shortest : 0), {}};
    }
    if (ending_index::candidate_rows<encoding>(text) == 0) return {text.size(), {}};
    return strip_longer_text<encoding>(text);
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
