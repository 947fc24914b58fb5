// Properties of the tables that the fast converter relies on, checked at compile time for
// both encodings.
#pragma once

#include "converter/text_encodings.hpp"

namespace porope::table_checks {

constexpr bool ends_with(std::string_view text, std::string_view tail) {
    return tail.size() <= text.size() && text.substr(text.size() - tail.size()) == tail;
}

template <typename encoding>
constexpr std::size_t sentinel_row = encoding::rules.size() - 1;

template <typename encoding>
constexpr std::size_t shortest_old_ending() {
    std::size_t found = encoding::rules[0].old_ending.size();
    for (std::size_t row = 0; row < sentinel_row<encoding>; ++row) {
        if (encoding::rules[row].old_ending.size() < found) {
            found = encoding::rules[row].old_ending.size();
        }
    }
    return found;
}

template <typename encoding>
constexpr bool sentinel_is_last() {
    const auto& rules = encoding::rules;
    for (std::size_t row = 0; row + 1 < rules.size(); ++row) {
        if (rules[row].old_ending.empty()) return false;
    }
    return rules.back().old_ending.empty() && rules.back().replacement.empty();
}

// Every real old ending is at most 16 bytes for the two packed compares, the shortest ones are
// no longer than the lookup reads, so that it decides them alone, and the rows fit in a 64-bit
// row mask.
template <typename encoding>
constexpr bool old_endings_are_indexable() {
    for (std::size_t row = 0; row < sentinel_row<encoding>; ++row) {
        if (encoding::rules[row].old_ending.size() > 16) return false;
    }
    return shortest_old_ending<encoding>() <= encoding::row_index_depth &&
           sentinel_row<encoding> <= 64;
}

// A text with room for one shortest old ending only has room for no other: no old ending is
// longer than the shortest but shorter than two of them, and the shortest ones never replace.
template <typename encoding>
constexpr bool short_texts_strip_one_shortest_ending() {
    constexpr std::size_t shortest = shortest_old_ending<encoding>();
    for (const auto& rule : encoding::rules) {
        const auto size = rule.old_ending.size();
        if (size > shortest && size < 2 * shortest) return false;
        if (size == shortest && !rule.replacement.empty()) return false;
    }
    return true;
}

// A replacement is shorter than its old ending, and nothing can be stripped from it afterwards
// (no old ending is its tail, and it is the tail of no old ending), so a replacing match ends
// the stripping.
template <typename encoding>
constexpr bool replacements_are_final() {
    for (const auto& rule : encoding::rules) {
        if (rule.replacement.empty()) continue;
        if (rule.replacement.size() >= rule.old_ending.size()) return false;
        for (std::size_t row = 0; row < sentinel_row<encoding>; ++row) {
            const auto old = encoding::rules[row].old_ending;
            if (ends_with(rule.replacement, old) || ends_with(old, rule.replacement)) return false;
        }
    }
    return true;
}

// Marks cannot overlap: no mark's head is another one's tail. So a scan can take every mark it
// finds in turn, whatever was found before.
template <typename encoding>
constexpr bool marks_do_not_overlap() {
    for (auto a : encoding::marks) {
        if (a.size() != encoding::mark_size) return false;
        for (auto b : encoding::marks) {
            for (std::size_t k = 1; k < encoding::mark_size; ++k) {
                if (a.substr(encoding::mark_size - k) == b.substr(0, k)) return false;
            }
        }
    }
    return true;
}

// Stripping at a mark never reaches into another mark: no old ending holds a mark or ends with
// the head of one.
template <typename encoding>
constexpr bool old_endings_hold_no_mark() {
    for (const auto& rule : encoding::rules) {
        const auto old = rule.old_ending;
        for (auto mark : encoding::marks) {
            if (old.find(mark) != std::string_view::npos) return false;
            for (std::size_t k = 1; k < encoding::mark_size; ++k) {
                if (ends_with(old, mark.substr(0, k))) return false;
            }
        }
    }
    return true;
}

template <typename encoding>
constexpr std::size_t longest_ending() {
    std::size_t longest = 0;
    for (const auto& row : encoding::endings) {
        for (std::size_t column : {hiragana_column, katakana_column}) {
            if (row[column].size() > longest) longest = row[column].size();
        }
    }
    return longest;
}

template <typename encoding>
constexpr bool tables_suit_the_converter() {
    return sentinel_is_last<encoding>() && old_endings_are_indexable<encoding>() &&
           short_texts_strip_one_shortest_ending<encoding>() &&
           replacements_are_final<encoding>() && marks_do_not_overlap<encoding>() &&
           old_endings_hold_no_mark<encoding>();
}

static_assert(tables_suit_the_converter<shift_jis_text>());
static_assert(tables_suit_the_converter<utf8_text>());
static_assert(longest_ending<shift_jis_text>() == 6);
static_assert(longest_ending<utf8_text>() == 9);

}  // namespace porope::table_checks
