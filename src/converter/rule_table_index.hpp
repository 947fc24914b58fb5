// How a table's index is made from its rows: at compile time for the built-in table, at run
// time for a style's, by the same functions.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "converter/rule_table.hpp"

namespace porope::rule_index {

constexpr unsigned shift_of(std::size_t index) {
    const auto place = std::endian::native == std::endian::little ? index : 7 - index;
    return static_cast<unsigned>(8 * place);
}

constexpr std::uint64_t byte_at(std::string_view text, std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(text[i])} << shift_of(i % 8);
}

constexpr packed_ending pack(std::string_view old) {
    packed_ending packed;
    const std::size_t size = old.size();
    const std::size_t tail_size = std::min<std::size_t>(size, 8);
    for (std::size_t i = 8 - tail_size; i < 8; ++i) {
        const auto byte = static_cast<unsigned char>(old[size - 8 + i]);
        packed.tail |= std::uint64_t{byte} << shift_of(i);
        packed.tail_mask |= std::uint64_t{0xff} << shift_of(i);
    }
    for (std::size_t i = 0; i + 8 < size && i < 8; ++i) {
        packed.head |= byte_at(old, i);
        packed.head_mask |= std::uint64_t{0xff} << shift_of(i);
    }
    for (std::size_t i = 0; i < size && i < 8; ++i) packed.whole |= byte_at(old, i);
    return packed;
}

// Eight 00 bytes, which the converter never sees: a tail that matches no text.
constexpr packed_ending no_match() {
    packed_ending none;
    none.tail_mask = ~std::uint64_t{0};
    return none;
}

constexpr bool ends_with(std::string_view text, std::string_view tail) {
    return tail.size() <= text.size() && text.substr(text.size() - tail.size()) == tail;
}

template <typename encoding>
constexpr void measure(rule_table<encoding>& table) {
    table.sentinel_row = table.rules.size() - 1;
    table.shortest = table.sentinel_row == 0 ? 0 : longest_old_ending;
    for (std::size_t row = 0; row < table.sentinel_row; ++row) {
        const auto size = table.rules[row].old_ending.size();
        table.shortest = std::min(table.shortest, size);
        table.longest = std::max(table.longest, size);
    }
    table.group = std::max<std::size_t>(1, (table.sentinel_row + row_bits - 1) / row_bits);
    table.groups = (table.sentinel_row + table.group - 1) / table.group;
    table.long_text = std::max<std::size_t>(table.longest, 8);
    table.long_lookup = std::max<std::size_t>(table.longest, encoding::row_index_depth);
}

template <typename encoding>
constexpr void index_rows(rule_table<encoding>& table) {
    for (std::size_t row = 0; row < table.sentinel_row; ++row) {
        const auto old = table.rules[row].old_ending;
        const auto bit = std::uint64_t{1} << (row / table.group);
        for (std::size_t from_end = 0; from_end < encoding::row_index_depth; ++from_end) {
            auto& rows = table.by_byte[from_end];
            if (old.size() <= from_end) {
                for (auto& byte_rows : rows) byte_rows |= bit;
            } else {
                rows[static_cast<unsigned char>(old[old.size() - 1 - from_end])] |= bit;
            }
        }
        for (std::size_t size = old.size(); size <= longest_old_ending; ++size) {
            table.fitting[size] |= bit;
        }
    }
}

// Where each row is a bit, its packed ending by it; where bits are groups, what the group's rows
// share of their last eight bytes, so that the long path's one compare can tell that none of
// them matches. grouped holds every row's packed ending then.
template <typename encoding>
constexpr void pack_rows(rule_table<encoding>& table, std::span<const packed_ending> grouped) {
    for (auto& packed : table.packed) packed = no_match();
    if (table.group == 1) {
        for (std::size_t row = 0; row < table.sentinel_row; ++row) {
            table.packed[row] = pack(table.rules[row].old_ending);
        }
        return;
    }
    for (std::size_t bit = 0; bit < table.groups; ++bit) {
        const std::size_t first = bit * table.group;
        const std::size_t end = std::min(first + table.group, table.sentinel_row);
        packed_ending merged = grouped[first];
        for (std::size_t row = first + 1; row < end; ++row) {
            merged.tail_mask &= grouped[row].tail_mask & ~(merged.tail ^ grouped[row].tail);
        }
        for (unsigned byte = 0; byte < 8; ++byte) {
            const std::uint64_t lane = std::uint64_t{0xff} << (8 * byte);
            if ((merged.tail_mask & lane) != lane) merged.tail_mask &= ~lane;
        }
        merged.tail &= merged.tail_mask;
        table.packed[bit] = merged;
    }
}

// Whether texts with room for one shortest old ending only are decided by one lookup.
template <typename encoding>
constexpr bool short_texts_take_one_lookup(const rule_table<encoding>& table,
                                           std::span<const std::string_view> marks) {
    const std::size_t shortest = table.shortest;
    if (table.group != 1 || table.sentinel_row == 0) return false;
    if (2 * shortest < encoding::row_index_depth || encoding::mark_size < shortest ||
        shortest > encoding::shortest_rewritten_text + 1) {
        return false;
    }
    for (std::size_t row = 0; row < table.sentinel_row; ++row) {
        const auto& rule = table.rules[row];
        const auto size = rule.old_ending.size();
        if (size > shortest && size < 2 * shortest) return false;
        if (size == shortest && rule.kind != row_kind::strip) return false;
        for (const auto mark : marks) {
            if (mark.size() != encoding::mark_size) return false;
            for (std::size_t k = 1; k < mark.size(); ++k) {
                if (ends_with(rule.old_ending, mark.substr(0, k))) return false;
            }
        }
    }
    return true;
}

// The index of a table whose rows (sentinel last) are in place.
template <typename encoding>
constexpr void make_index(rule_table<encoding>& table, std::span<const packed_ending> grouped,
                          std::span<const std::string_view> marks) {
    measure(table);
    index_rows(table);
    table.grouped_packed = grouped;
    pack_rows(table, grouped);
    table.short_text = short_texts_take_one_lookup(table, marks) ? 2 * table.shortest : 0;
}

}  // namespace porope::rule_index
