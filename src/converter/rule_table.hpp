// The rows of old endings as the strip reads them, made once from a list of rows: the built-in
// table and every style are made into this same form. Besides the rows it holds the index that
// tells, from a text's last bytes, which rows can match, and what the fast paths of the strip
// may rely on for these rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "converter/style/style_definition.hpp"
#include "converter/text_encodings.hpp"

namespace porope {

// One row, in the bytes of the text's encoding.
struct rule_source {
    std::string_view old_ending;
    std::string_view replacement;
    row_kind kind;
};

// An old ending as an 8-byte load of the text's last eight bytes sees it: its last eight bytes
// (all of it when shorter) with a mask for its length, and the bytes before those as a load
// from where the ending starts. A text too short for the 8-byte load is matched by a load of
// just the ending's size: whole.
struct packed_ending {
    std::uint64_t tail = 0;
    std::uint64_t tail_mask = 0;
    std::uint64_t head = 0;
    std::uint64_t head_mask = 0;
    std::uint64_t whole = 0;
};

struct table_rule {
    std::string_view old_ending;
    std::string_view replacement;
    row_kind kind;
};

// The most bytes an old ending may have: 16 characters of at most four bytes.
inline constexpr std::size_t longest_old_ending = 64;

// A bit of a row mask stands for a group of rows in a row: one row where the rows fit in the
// 63 bits below the last, more where they do not, and then a set bit asks for a compare of each
// row of its group. Scanning the bits in ascending order keeps row order either way. The last
// bit stands for none of them: its packed ending matches no text.
inline constexpr std::size_t row_bits = 63;
inline constexpr std::uint64_t no_row_bit = std::uint64_t{1} << row_bits;

template <typename encoding>
struct rule_table {
    // The rows, then the sentinel row, whose empty old ending ends every strip.
    std::span<const table_rule> rules;
    std::size_t sentinel_row = 0;
    std::size_t group = 1;
    std::size_t groups = 0;
    // Where a bit is a row, its packed ending by the bit, so the lookup's compare needs no other
    // load; where bits are groups, what all the group's rows have in common by the bit, and
    // every row's in grouped_packed.
    std::array<packed_ending, row_bits + 1> packed{};
    std::span<const packed_ending> grouped_packed;

    std::size_t shortest = 0;  // of the old endings
    std::size_t longest = 0;
    // The texts that take the long path: at least the longest old ending and the eight bytes of
    // a packed compare.
    std::size_t long_text = 8;
    // The texts that all rows fit in and the index reads to its depth: their candidates are the
    // lookup's alone.
    std::size_t long_lookup = 0;
    // The texts shorter than this are decided by one lookup of their bytes with those of their
    // mark: where each row is a bit, no old ending is between one and two of the shortest, the
    // shortest ones all strip and none ends in a mark's first bytes; 0 elsewhere.
    std::size_t short_text = 0;

    // For each distance from the end of the text and each byte value, the rows (as groups) whose
    // old ending has that byte there, or is too short to reach there.
    std::array<std::array<std::uint64_t, 256>, encoding::row_index_depth> by_byte{};
    // For each text size up to the longest old ending, the rows whose old ending fits in it.
    std::array<std::uint64_t, longest_old_ending + 1> fitting{};
};

// A table made at run time, with the rows and bytes its views point into; they stay where they
// are when it moves.
template <typename encoding>
struct owned_rule_table {
    rule_table<encoding> table;
    std::vector<table_rule> rules;
    std::vector<packed_ending> grouped_packed;
    std::unique_ptr<char[]> bytes;
};

// Makes the table of rows, in order, without the sentinel, which it adds. marks are the marks
// the rows are matched in front of (for the short texts' lookup), in the text's encoding.
template <typename encoding>
owned_rule_table<encoding> make_rule_table(std::span<const rule_source> rows,
                                           std::span<const std::string_view> marks);

}  // namespace porope
