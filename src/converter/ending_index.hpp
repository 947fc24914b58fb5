// Which rows can match a text, by the text's last bytes and its size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "converter/text_encodings.hpp"

namespace porope::ending_index {

template <typename encoding>
inline constexpr std::size_t sentinel_row = encoding::rules.size() - 1;

template <typename encoding>
inline constexpr std::size_t shortest_old_ending = [] {
    std::size_t shortest = encoding::rules[0].old_ending.size();
    for (std::size_t row = 0; row < sentinel_row<encoding>; ++row) {
        const auto size = encoding::rules[row].old_ending.size();
        if (size < shortest) shortest = size;
    }
    return shortest;
}();

template <typename encoding>
inline constexpr std::size_t longest_old_ending = [] {
    std::size_t longest = 0;
    for (const auto& rule : encoding::rules) {
        if (rule.old_ending.size() > longest) longest = rule.old_ending.size();
    }
    return longest;
}();

// The text's last bytes that the lookup reads: as many as the shortest old ending has, so that
// for those endings the lookup alone decides.
template <typename encoding>
inline constexpr std::size_t lookup_depth = shortest_old_ending<encoding>;

// For each byte value, the rows (as a bit mask, lowest row first) whose old ending has that
// byte at the given distance from its end, or is too short to reach there. Only the rows in
// every mask of the text's last bytes can match, and scanning their bits in ascending order
// keeps row order.
template <typename encoding, std::size_t from_end>
inline constexpr std::array<std::uint64_t, 256> rows_by_byte = [] {
    std::array<std::uint64_t, 256> rows{};
    for (std::size_t row = 0; row < sentinel_row<encoding>; ++row) {
        const auto old = encoding::rules[row].old_ending;
        const auto bit = std::uint64_t{1} << row;
        if (old.size() <= from_end) {
            for (auto& byte_rows : rows) byte_rows |= bit;
            continue;
        }
        rows[static_cast<unsigned char>(old[old.size() - 1 - from_end])] |= bit;
    }
    return rows;
}();

// For each text size up to the longest old ending, the rows whose old ending fits in it: a
// candidate too long for the text is turned down with the others, in the lookup's one test.
template <typename encoding>
inline constexpr auto rows_fitting = [] {
    constexpr std::size_t longest = longest_old_ending<encoding>;
    std::array<std::uint64_t, longest + 1> rows{};
    for (std::size_t size = 0; size <= longest; ++size) {
        for (std::size_t row = 0; row < sentinel_row<encoding>; ++row) {
            if (encoding::rules[row].old_ending.size() <= size) {
                rows[size] |= std::uint64_t{1} << row;
            }
        }
    }
    return rows;
}();

template <typename encoding, std::size_t... from_end>
std::uint64_t rows_ending_in(const char* end, std::index_sequence<from_end...>) {
    return (rows_by_byte<encoding, from_end>[static_cast<unsigned char>(*(end - 1 - from_end))] &
            ...);
}

// The rows whose old ending could end in the last bytes of text, at least lookup_depth long.
template <typename encoding>
std::uint64_t rows_ending_in(std::string_view text) {
    return rows_ending_in<encoding>(text.data() + text.size(),
                                    std::make_index_sequence<lookup_depth<encoding>>{});
}

// The rows that can match text: those whose old ending ends in its last bytes and fits in it.
// Scanning the bits in ascending order keeps row order.
template <typename encoding>
std::uint64_t candidate_rows(std::string_view text) {
    constexpr std::size_t longest = longest_old_ending<encoding>;
    const std::size_t fit = text.size() < longest ? text.size() : longest;
    return rows_ending_in<encoding>(text) & rows_fitting<encoding>[fit];
}

// The same for a text that has room for the shortest old endings only.
template <typename encoding>
std::uint64_t candidate_shortest_rows(std::string_view text) {
    return rows_ending_in<encoding>(text) & rows_fitting<encoding>[shortest_old_ending<encoding>];
}

}  // namespace porope::ending_index
