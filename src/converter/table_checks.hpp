// Properties of the tables that the fast converter relies on, checked at compile time.
#pragma once

#include "converter/dialect_tables.hpp"

namespace porope::table_checks {

constexpr bool ends_with(std::string_view text, std::string_view tail) {
    return tail.size() <= text.size() && text.substr(text.size() - tail.size()) == tail;
}

constexpr bool sentinel_is_last() {
    for (std::size_t row = 0; row + 1 < rule_count; ++row) {
        if (ending_rules[row].old_ending.empty()) return false;
    }
    const auto& sentinel = ending_rules[rule_count - 1];
    return sentinel.old_ending.empty() && sentinel.replacement.empty();
}

// Strip lookup goes by the last byte, so every real old ending needs at least two bytes and
// the 49 of them must fit in a 64-bit row mask.
constexpr bool old_endings_are_indexable() {
    for (std::size_t row = 0; row + 1 < rule_count; ++row) {
        if (ending_rules[row].old_ending.size() < 2) return false;
    }
    return rule_count - 1 <= 64;
}

// A replacement is shorter than its old ending, and nothing can be stripped from it afterwards
// (no old ending is its tail, and it is the tail of no old ending), so a replacing match ends
// the stripping.
constexpr bool replacements_are_final() {
    for (const auto& rule : ending_rules) {
        if (rule.replacement.empty()) continue;
        if (rule.replacement.size() >= rule.old_ending.size()) return false;
        for (std::size_t row = 0; row + 1 < rule_count; ++row) {
            const auto old = ending_rules[row].old_ending;
            if (ends_with(rule.replacement, old) || ends_with(old, rule.replacement)) return false;
        }
    }
    return true;
}

constexpr bool terminators_are_lead_pairs() {
    for (auto t : terminators) {
        if (t.size() != 2 || t[0] != terminator_lead || t[1] == terminator_lead) return false;
    }
    return true;
}

// Stripping at a terminator never reaches into another terminator: no old ending ends with
// the lead byte or holds a terminator.
constexpr bool old_endings_hold_no_terminator() {
    for (const auto& rule : ending_rules) {
        const auto old = rule.old_ending;
        if (!old.empty() && old.back() == terminator_lead) return false;
        for (auto t : terminators) {
            if (old.find(t) != std::string_view::npos) return false;
        }
    }
    return true;
}

constexpr bool endings_fit_in_six_bytes() {
    for (const auto& row : ending_options) {
        if (row[hiragana_column].size() > 6 || row[katakana_column].size() > 6) return false;
    }
    return true;
}

static_assert(sentinel_is_last());
static_assert(old_endings_are_indexable());
static_assert(replacements_are_final());
static_assert(terminators_are_lead_pairs());
static_assert(old_endings_hold_no_terminator());
static_assert(endings_fit_in_six_bytes());

}  // namespace porope::table_checks
