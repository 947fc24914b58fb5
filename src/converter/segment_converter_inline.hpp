// The parts of the converter that every form of the copy loop (copy_loop.hpp) inlines: the start
// and the end of a copy, the check of a chunk, and the rewrite of a segment where the loop has
// stored it. Inline, as the loop keeps its state in registers only while no address of it goes
// to a call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "converter/ending_rewriter.hpp"
#include "converter/in_place_copy.hpp"
#include "converter/segment_converter.hpp"

namespace porope {

template <typename encoding, bool own_rules>
typename segment_converter<encoding, own_rules>::copy_state
segment_converter<encoding, own_rules>::start_copy(const char* begin, const char* end) {
    // Memory that grows is asked for the block's text and what prose adds to it, or a window.
    const auto size = static_cast<std::size_t>(end - begin);
    out_.reserve(
        std::min(size + size / 16 + scan_width, in_place_output_minimum(encoding::encoding)) +
        in_place_copy::store_slack<encoding>);
    char* const out = out_.free_begin();
    constexpr std::size_t reach = in_place_copy::copy_reach<encoding>;
    const char* const blocks_end = size > reach ? end - reach : begin;
    return {begin,
            begin,
            blocks_end,
            out,
            limit_of_stores(out),
            padded_ending_.data(),
            ending_.size(),
            rules_,
            per_mark_ ? &mark_endings_ : nullptr};
}

template <typename encoding, bool own_rules>
const char* segment_converter<encoding, own_rules>::finish_copy(const copy_state& state,
                                                                const char*& scanned) {
    out_.commit(state.out);
    scanned = std::max(state.at, state.segment);
    return state.segment;
}

// Whether every segment that ends in the chunk is short enough, and the output has room for them
// all: each is written in no more bytes than its own and the ending's, as a replacement is shorter
// than the old ending it takes the place of.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::chunk_fits(const copy_state& state,
                                                        const char* chunk_end,
                                                        std::size_t count) const {
    // out may already stand an ending past the limit, after a segment that was checked.
    const std::ptrdiff_t room = state.store_limit - state.out;
    const auto longest = static_cast<std::size_t>(chunk_end - state.segment) + encoding::mark_size;
    return longest <= longest_segment && room >= 0 &&
           longest + count * widest_ending_ <= static_cast<std::size_t>(room);
}

// out holds the segment's bytes but perhaps the last ones of its terminator; returns the end of
// the result, whose mark the caller stores with the text after it.
template <typename encoding, bool own_rules>
template <bool chain_inline>
char* segment_converter<encoding, own_rules>::rewrite_in_place(char* out, const char* segment,
                                                               const char* stop, const char* ending,
                                                               std::size_t ending_size,
                                                               const rule_table<encoding>& rules,
                                                               const padded_endings* per_mark) {
    constexpr std::size_t mark_size = encoding::mark_size;
    const auto size = static_cast<std::size_t>(stop - segment);
    // Most segments are longer than any old ending, which one compare tells, and none of those
    // passes unchanged; the strip's first test is the same compare.
    if (size < rules.long_text + mark_size && encoding::passes_unchanged(segment, size)) {
        return out + size;
    }
    const auto stripped =
        strip_old_endings<encoding, chain_inline>(rules, {segment, size - mark_size});
    if constexpr (own_rules) {
        if (per_mark != nullptr) [[unlikely]] {
            const auto slot = per_mark->slot_by_tail[static_cast<unsigned char>(stop[-1])];
            ending = per_mark->text[slot].data();
            ending_size = per_mark->size[slot];
        }
        // A final row leaves no room for the ending, whose stores the mark then overwrites.
        ending_size = stripped.final ? 0 : ending_size;
    }
    char* at = out + stripped.kept_size;
    if (!stripped.replacement.empty()) {
        std::memcpy(at, stripped.replacement.data(), stripped.replacement.size());
        at += stripped.replacement.size();
    }
    // The first store goes in even for an empty ending, sparing the branch: the mark and the
    // text after it overwrite it. In Shift_JIS it holds the longest ending.
    in_place_copy::store_32(at, ending);
    if constexpr (encoding::longest_ending > in_place_copy::ending_store) {
        for (std::size_t stored = in_place_copy::ending_store; stored < ending_size;
             stored += in_place_copy::ending_store) {
            in_place_copy::store_32(at + stored, ending + stored);
        }
    }
    return at + ending_size + mark_size;
}

}  // namespace porope
