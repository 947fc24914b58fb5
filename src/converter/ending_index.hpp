// Which rows can match a text, by the text's last bytes and its size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/text_encodings.hpp"

namespace porope {

template <typename encoding>
struct row_index {
    static constexpr std::size_t sentinel_row = encoding::rules.size() - 1;

    static constexpr std::size_t shortest = [] {
        std::size_t found = encoding::rules[0].old_ending.size();
        for (std::size_t row = 0; row < sentinel_row; ++row) {
            const auto size = encoding::rules[row].old_ending.size();
            if (size < found) found = size;
        }
        return found;
    }();

    static constexpr std::size_t longest = [] {
        std::size_t found = 0;
        for (const auto& rule : encoding::rules) {
            if (rule.old_ending.size() > found) found = rule.old_ending.size();
        }
        return found;
    }();

    // The text's last bytes that the lookup reads (see the encodings), at least the shortest
    // old ending, so that for those endings the lookup alone decides.
    static constexpr std::size_t depth = encoding::row_index_depth;
    static_assert(depth >= shortest);
    static_assert(encoding::row_index_places.back() < depth);

    // For each distance from the end of the text and each byte value, the rows (as a bit mask,
    // lowest row first) whose old ending has that byte there, or is too short to reach there.
    // Only the rows in every mask of the text's last bytes can match, and scanning their bits
    // in ascending order keeps row order.
    static constexpr auto by_byte = [] {
        std::array<std::array<std::uint64_t, 256>, depth> rows{};
        for (std::size_t from_end = 0; from_end < depth; ++from_end) {
            for (std::size_t row = 0; row < sentinel_row; ++row) {
                const auto old = encoding::rules[row].old_ending;
                const auto bit = std::uint64_t{1} << row;
                if (old.size() <= from_end) {
                    for (auto& byte_rows : rows[from_end]) byte_rows |= bit;
                    continue;
                }
                rows[from_end][static_cast<unsigned char>(old[old.size() - 1 - from_end])] |= bit;
            }
        }
        return rows;
    }();

    // For each text size up to the longest old ending, the rows whose old ending fits in it: a
    // candidate too long for the text is turned down with the others, in the lookup's one test.
    static constexpr auto fitting = [] {
        std::array<std::uint64_t, longest + 1> rows{};
        for (std::size_t size = 0; size <= longest; ++size) {
            for (std::size_t row = 0; row < sentinel_row; ++row) {
                if (encoding::rules[row].old_ending.size() <= size) {
                    rows[size] |= std::uint64_t{1} << row;
                }
            }
        }
        return rows;
    }();

    // The rows whose old ending could end in the last bytes of text, as far as its last levels
    // bytes tell; text is at least that long.
    template <std::size_t levels>
    static std::uint64_t ending_in(std::string_view text) {
        const char* const end = text.data() + text.size();
        std::uint64_t rows = ~std::uint64_t{0};
        for (std::size_t from_end = 0; from_end < levels; ++from_end) {
            rows &= by_byte[from_end][static_cast<unsigned char>(*(end - 1 - from_end))];
        }
        return rows;
    }

    // The rows that can match text, at least depth long: those whose old ending may end in its
    // last bytes, as far as the places looked at tell, and fits in it; a compare confirms
    // them. Scanning the bits in ascending order keeps row order.
    static std::uint64_t candidates(std::string_view text) {
        const char* const end = text.data() + text.size();
        std::uint64_t rows = ~std::uint64_t{0};
        for (std::size_t from_end : encoding::row_index_places) {
            rows &= by_byte[from_end][static_cast<unsigned char>(*(end - 1 - from_end))];
        }
        // Most texts are longer than every old ending, which all fit in them then.
        if (text.size() >= longest) [[likely]] {
            return rows;
        }
        return rows & fitting[text.size()];
    }

    // The same for a text that has room for the shortest old endings only (at least one and
    // less than two of them): their bytes alone decide, exactly.
    static std::uint64_t shortest_candidates(std::string_view text) {
        return ending_in<shortest>(text) & fitting[shortest];
    }
};

}  // namespace porope
