// Which rows can match a text, by the text's last two bytes and its size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/dialect_tables.hpp"

namespace porope::ending_index {

inline constexpr std::size_t sentinel_row = rule_count - 1;

// For each byte value, the rows (as a bit mask, lowest row first) whose old ending has that
// byte at the given distance from its end. Only the rows in both masks of the text's last two
// bytes can match, and scanning their bits in ascending order keeps row order.
template <std::size_t from_end>
inline constexpr std::array<std::uint64_t, 256> rows_by_byte = [] {
    std::array<std::uint64_t, 256> rows{};
    for (std::size_t row = 0; row < sentinel_row; ++row) {
        const auto old = ending_rules[row].old_ending;
        const auto byte = static_cast<unsigned char>(old[old.size() - 1 - from_end]);
        rows[byte] |= std::uint64_t{1} << row;
    }
    return rows;
}();

// For each text size up to the longest old ending, the rows whose old ending fits in it: a
// candidate too long for the text is turned down with the others, in the lookup's one test.
inline constexpr std::size_t longest_old_ending = 10;
inline constexpr auto rows_fitting = [] {
    std::array<std::uint64_t, longest_old_ending + 1> rows{};
    for (std::size_t size = 0; size <= longest_old_ending; ++size) {
        for (std::size_t row = 0; row < sentinel_row; ++row) {
            if (ending_rules[row].old_ending.size() <= size) rows[size] |= std::uint64_t{1} << row;
        }
    }
    return rows;
}();

// The rows that can match text, at least two bytes long: those whose old ending ends in its
// last two bytes and fits in it. Scanning the bits in ascending order keeps row order.
inline std::uint64_t candidate_rows(std::string_view text) {
    const auto last = static_cast<unsigned char>(text[text.size() - 1]);
    const auto before = static_cast<unsigned char>(text[text.size() - 2]);
    const std::size_t fit = text.size() < longest_old_ending ? text.size() : longest_old_ending;
    return rows_by_byte<0>[last] & rows_by_byte<1>[before] & rows_fitting[fit];
}

}  // namespace porope::ending_index
