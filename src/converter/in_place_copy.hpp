// How the copy loop lays its stores out, shared by the loop and the converter around it: the
// stores of whole blocks and of the ending, and the bytes of input and output they reach. The
// stores are plain vector code, which each form of the loop compiles for its own processor.
#pragma once

#include <cstddef>
#include <cstring>

#include "converter/kernels/terminator_scan.hpp"
#include "converter/text_encodings.hpp"

namespace porope::in_place_copy {

// The ending goes in as stores of this size, as many as its length takes, so a long one costs
// only the stores of its extra bytes.
inline constexpr std::size_t ending_store = 32;

static_assert(shift_jis_text::longest_ending % ending_store == 0);
static_assert(utf8_text::longest_ending % ending_store == 0);

// Copies 32 bytes as one vector: with AVX2 one store, where memcpy would take two.
[[gnu::always_inline]] inline void store_32(char* to, const char* from) {
    using vector = char __attribute__((vector_size(32)));
    vector bytes;
    std::memcpy(&bytes, from, sizeof bytes);
    std::memcpy(to, &bytes, sizeof bytes);
}

[[gnu::always_inline]] inline void store_block(char* to, const char* from) {
    static_assert(scan_width == 64);
    using vector = char __attribute__((vector_size(32)));
    vector low;
    vector high;
    std::memcpy(&low, from, sizeof low);
    std::memcpy(&high, from + sizeof low, sizeof high);
    std::memcpy(to, &low, sizeof low);
    std::memcpy(to + sizeof low, &high, sizeof high);
}

// The store of a mark puts the first bytes of the next segment in place, and a segment of text
// with marks no denser than one a block is copied by this many whole blocks from there, whatever
// its size: only about one segment of prose in ten is longer and takes a loop. UTF-8 spends more
// bytes on the same text.
template <typename encoding>
constexpr std::size_t blocks_copied_at_once = encoding::encoding == text_encoding::utf8 ? 3 : 2;

// How many of the first bytes of the unfinished segment the loop keeps in place: those the store
// of the last mark put there. The copy block by block keeps them all, and at least as many.
template <typename encoding>
constexpr std::size_t in_place = scan_width - encoding::mark_size;

// A mark starts in the last block the copy loop scans, which starts before its end. It is
// followed by a full store from its terminator on, and the segment it ends, which starts no
// later, is copied from its first bytes after a block on by blocks_copied_at_once blocks: the
// copy loop keeps that much input in reach.
template <typename encoding>
constexpr std::size_t copy_reach = (blocks_copied_at_once<encoding> + 2) * scan_width
                                   + encoding::mark_size - 1;

// Room the copy loop keeps free behind its stores: a scan block and the bytes after it, the
// growth of the segments that end in it (each at least two bytes and a mark, and the one begun
// before), the store that follows the last one and the last store of the ending.
template <typename encoding>
constexpr std::size_t store_slack =
    scan_width + encoding::mark_size - 1 +
    encoding::longest_ending*(scan_width / (encoding::mark_size + 2) + 1) + scan_width
    + ending_store;

}  // namespace porope::in_place_copy
