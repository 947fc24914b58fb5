// The vocabulary of the converter in UTF-8, spelled at compile time from the Shift_JIS tables:
// the same rows in the same order, so row numbers mean the same in both encodings.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_spelling.hpp"

namespace porope {

namespace utf8_derivation {

constexpr bool holds_fullwidth_tilde(std::string_view shift_jis) {
    bool found = false;
    for_each_code_point(shift_jis, [&](char32_t c) { found = found || c == fullwidth_tilde; });
    return found;
}

inline constexpr std::size_t tilde_rows = [] {
    std::size_t rows = 0;
    for (const auto& rule : ending_rules) rows += holds_fullwidth_tilde(rule.old_ending) ? 1 : 0;
    return rows;
}();

// Each row, and right after a row whose old ending holds ～ its twin with 〜, which most input
// methods type for it: the first match still decides.
inline constexpr auto rule_spellings = [] {
    std::array<utf8_spelling, 2 * (rule_count + tilde_rows)> spellings{};
    std::size_t at = 0;
    for (const auto& rule : ending_rules) {
        spellings[at++] = {rule.old_ending};
        spellings[at++] = {rule.replacement};
        if (holds_fullwidth_tilde(rule.old_ending)) {
            spellings[at++] = {rule.old_ending, true};
            spellings[at++] = {rule.replacement, true};
        }
    }
    return spellings;
}();
inline constexpr auto rule_pool = make_utf8_pool<utf8_pool_size(rule_spellings)>(rule_spellings);

// The cells of ending_options, row by row.
inline constexpr auto option_cells = [] {
    std::array<std::string_view, 3 * option_count> cells{};
    for (std::size_t row = 0; row < option_count; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            cells[3 * row + column] = ending_options[row][column];
        }
    }
    return cells;
}();

}  // namespace utf8_derivation

// Rows in the order of ending_rules, with the twins of みゃ～, ミャ～ and ～ after them.
inline constexpr std::size_t utf8_rule_count = rule_count + utf8_derivation::tilde_rows;
inline constexpr auto utf8_ending_rules = [] {
    std::array<ending_rule, utf8_rule_count> rows{};
    for (std::size_t row = 0; row < utf8_rule_count; ++row) {
        rows[row] = {utf8_derivation::rule_pool[2 * row], utf8_derivation::rule_pool[2 * row + 1]};
    }
    return rows;
}();
static_assert(utf8_rule_count == 53);

inline constexpr std::array<std::string_view, terminator_count> utf8_terminators =
    utf8_spelled<terminators>::views;
static_assert(utf8_terminators.size() == terminator_count);

inline constexpr auto utf8_ending_options = [] {
    std::array<std::array<std::string_view, 3>, option_count> rows{};
    for (std::size_t row = 0; row < option_count; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            rows[row][column] =
                utf8_spelled<utf8_derivation::option_cells>::views[3 * row + column];
        }
    }
    return rows;
}();

}  // namespace porope
