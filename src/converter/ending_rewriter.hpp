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
    std::string_view terminator;   // the segment's own last two bytes
};

// Returns how many bytes of text survive stripping, and the replacement that follows them.
struct strip_result {
    std::size_t kept_size;
    std::string_view replacement;
};
strip_result strip_longer_text(std::string_view text);

// A text of two or three bytes has room for one 2-byte old ending at most, and such a rule
// never replaces: stripping it is a lookup, with no branch on the text. Runs of short
// sentences are made of these, so this part is inline.
inline bool ends_with_two_byte_ending(std::string_view text) {
    return ending_index::candidate_rows(text) != 0;
}

inline strip_result strip_old_endings(std::string_view text) {
    if (text.size() - 2 < 2) return {text.size() - (ends_with_two_byte_ending(text) ? 2 : 0), {}};
    return strip_longer_text(text);
}

// segment ends with a terminator and is longer than 3 bytes.
rewritten_segment rewrite_ending(std::string_view segment, std::string_view ending);

}  // namespace porope
