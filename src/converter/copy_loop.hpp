// The copy loop, written once over a processor's step: the places where marks may start in a
// 64-byte block, as a bit mask, and the few bit operations the loop does on it. Each form of the
// loop is its own file (kernels/copy_loop_*.cpp), which includes this one after defining
//   POROPE_COPY_FORM    the namespace that holds its instance of the loop, and
//   POROPE_COPY_TARGET  the processor its functions are compiled for, as ", gnu::target(...)",
//                       or nothing for the processor the whole build is for.
// The target goes on every function of the loop, so that the step's vector code is inlined into
// it, while what the loop calls outside (the strip of old endings, the output) stays compiled for
// every processor of the build.
//
// A step for one encoding has:
//   std::uint64_t candidates(const char* at)  bit i set where a mark may start at at[i]: every
//                                             mark's place, and where confirms, rarely others;
//                                             reads at[0] to at[62 + mark size]
//   bool confirms, bool confirm(const char* at)  whether a candidate place holds the mark
//   std::size_t count(std::uint64_t)          the bits set
//   bool counts_at_once                       whether count is one instruction or a few
//   std::size_t lowest(std::uint64_t)         the place of the lowest bit set; of 0, any place
//                                             of a block
#if !defined(POROPE_COPY_FORM) || !defined(POROPE_COPY_TARGET)
#error "define POROPE_COPY_FORM and POROPE_COPY_TARGET before including copy_loop.hpp"
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "converter/in_place_copy.hpp"
#include "converter/segment_converter.hpp"

// Inline into the loop, compiled for its processor.
#define POROPE_COPY_INLINE [[gnu::always_inline POROPE_COPY_TARGET]] inline

namespace porope::POROPE_COPY_FORM {

// The most marks a block can hold: they do not overlap.
constexpr std::size_t most_marks_in_block = scan_width / 2;

// Blocks listed in one go: the loop over their segments ends once for about twenty segments of
// prose, and the list of places stays within 8 KiB.
constexpr std::size_t listed_chunk_blocks = 32;

// Every scanned block is stored straight into the output, where it stays as long as no mark ends
// the segment, so most bytes are loaded and stored once. A found segment is rewritten where it
// lies and the copy goes on right after its mark.
//
// The loop goes by chunks of blocks. In a chunk the marks are listed first, then each segment is
// copied and rewritten in turn, so that the loop over the segments is the only one whose end
// depends on where the marks are. After a chunk of more than two marks a block the next one is
// copied block by block as its marks are found: there a loop over a block's marks is no harder
// to foresee, and a list would only cost its stores.
template <typename encoding, bool own_rules, typename step>
class copy_loop {
  public:
    using converter_type = segment_converter<encoding, own_rules>;
    using copy_state = typename converter_type::copy_state;

    explicit copy_loop(converter_type& converter) : converter_(converter) {}

    // Returns the start of the segment that the piece's last bytes leave unfinished, or nullptr
    // on a stop; scanned tells how far the marks have been looked for.
    [[POROPE_COPY_TARGET]] const char* run(const char* begin, const char* end,
                                           const char*& scanned) {
        copy_state state = converter_.start_copy(begin, end);
        // The first segment's first bytes are in place as the next ones' are after a mark.
        if (state.at < state.blocks_end) in_place_copy::store_block(state.out, state.segment);
        // With room for the two places that a block's listing writes past its count.
        const char* marks[listed_chunk_blocks * most_marks_in_block + 2];
        bool dense = false;
        while (state.at < state.blocks_end) {
            const auto blocks =
                std::min(listed_chunk_blocks,
                         (static_cast<std::size_t>(state.blocks_end - state.at) + scan_width - 1) /
                             scan_width);
            const char* const chunk_end = state.at + blocks * scan_width;
            std::size_t count = 0;
            bool going = true;
            if (dense) [[unlikely]] {
                // Out of line and through a copy, so that no address of the loop's own escapes.
                const auto result = copy_chunk_by_blocks(state, chunk_end);
                state = result.state;
                going = result.going;
                count = result.count;
            } else {
                going = copy_chunk_listed(state, chunk_end, marks, count);
            }
            if (!going) return nullptr;
            dense = count > 2 * blocks;
            state.at = chunk_end;
            // An unfinished segment of more bytes than any that fits is too long already.
            if (chunk_end - state.segment >
                static_cast<std::ptrdiff_t>(encoding::longest_fitting)) {
                converter_.stop_too_long(state.out);
                return nullptr;
            }
        }
        return converter_.finish_copy(state, scanned);
    }

  private:
    static constexpr std::size_t in_place = in_place_copy::in_place<encoding>;

    struct chunk_result {
        copy_state state;
        bool going;         // false on a stop
        std::size_t count;  // the places found
    };

    // The marks of a block, added to a list of places in order. Two places go in whatever the
    // block holds, and the count moves on by how many it has: prose has a mark in about every
    // other block, in no order a predictor could learn, so only a block of more than two takes a
    // branch.
    POROPE_COPY_INLINE static std::size_t list_marks(const char* block, std::uint64_t starts,
                                                     const char** list) {
        list[0] = block + step::lowest(starts);
        const std::uint64_t second = starts & (starts - 1);
        list[1] = block + step::lowest(second);
        if constexpr (step::counts_at_once) {
            const std::size_t count = step::count(starts);
            if (count > 2) [[unlikely]] {
                list_rest(block, second & (second - 1), list + 2);
            }
            return count;
        } else {
            // Without an instruction that counts bits, the first two are told apart from none
            // by the same clearing of the lowest bit that finds them.
            const std::uint64_t rest = second & (second - 1);
            const std::size_t count =
                static_cast<std::size_t>(starts != 0) + static_cast<std::size_t>(second != 0);
            if (rest != 0) [[unlikely]] {
                return count + list_rest(block, rest, list + 2);
            }
            return count;
        }
    }

    // The places of a block's third mark and those after it; returns how many.
    POROPE_COPY_INLINE static std::size_t list_rest(const char* block, std::uint64_t rest,
                                                    const char** list) {
        std::size_t count = 0;
        for (; rest != 0; rest &= rest - 1) list[count++] = block + step::lowest(rest);
        return count;
    }

    // Lists the chunk's marks and copies its segments; count tells how many places were listed.
    POROPE_COPY_INLINE bool copy_chunk_listed(copy_state& state, const char* chunk_end,
                                              const char** marks, std::size_t& count) {
        for (const char* block = state.at; block != chunk_end; block += scan_width) {
            count += list_marks(block, step::candidates(block), marks + count);
        }
        // Where the segments are short, copies of whole blocks whatever their size would cost
        // more than the loop over their blocks. Most chunks have the room for all their
        // segments, which are all short enough, so those are not checked one by one.
        constexpr std::size_t at_once = in_place_copy::blocks_copied_at_once<encoding>;
        const auto blocks = static_cast<std::size_t>(chunk_end - state.at) / scan_width;
        const bool sparse = count <= blocks;
        const bool checked = !converter_.chunk_fits(state, chunk_end, count);
        if (sparse && !checked) [[likely]] {
            return copy_listed<at_once, false>(state, marks, count);
        }
        if (sparse) return copy_listed<at_once, true>(state, marks, count);
        if (!checked) return copy_listed<0, false>(state, marks, count);
        return copy_listed<0, true>(state, marks, count);
    }

    // The listed segments in turn; false on a stop.
    template <std::size_t at_once, bool checked>
    POROPE_COPY_INLINE bool copy_listed(copy_state& state, const char* const* marks,
                                        std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            if (!copy_listed_segment<at_once, checked>(state, marks[k])) return false;
        }
        return true;
    }

    // The segment that ends with the mark at mark, copied and rewritten in one go.
    template <std::size_t at_once, bool checked>
    POROPE_COPY_INLINE bool copy_listed_segment(copy_state& state, const char* mark) {
        if constexpr (step::confirms) {
            if (!step::confirm(mark)) [[unlikely]] {
                return true;
            }
        }
        const char* const segment = state.segment;
        const char* const stop = mark + encoding::mark_size;
        const auto size = static_cast<std::size_t>(stop - segment);
        if constexpr (checked) {
            if (size > longest_segment && !encoding::fits(segment, size)) {
                converter_.stop_too_long(state.out);
                return false;
            }
            if (!make_segment_room(state, size)) return false;
        }
        char* const out = state.out;
        std::size_t copied = in_place;
        for (std::size_t block = 0; block < at_once; ++block, copied += scan_width) {
            in_place_copy::store_block(out + copied, segment + copied);
        }
        if (size > copied) [[unlikely]] {
            for (; copied < size; copied += scan_width) {
                in_place_copy::store_block(out + copied, segment + copied);
            }
        }
        state.out = converter_.template rewrite_in_place<true>(
            out, segment, stop, state.ending, state.ending_size, converter_type::rules_of(state),
            state.per_mark);
        state.segment = stop;
        // From the mark on: the mark goes in behind the ending, and the next segment's first
        // bytes.
        in_place_copy::store_block(state.out - encoding::mark_size, mark);
        return true;
    }

    // Makes room for size bytes of the unfinished segment at out, by a flush that keeps the first
    // bytes of it in place, if they would pass the limit; false on a stop.
    POROPE_COPY_INLINE bool make_segment_room(copy_state& state, std::size_t size) {
        if (state.out + size <= state.store_limit) return true;
        // Through copies, so that no address of the loop's own escapes and it stays in
        // registers.
        char* out = state.out;
        char* kept_end = out + in_place;
        char* store_limit = state.store_limit;
        if (!converter_.flush_written(out, kept_end, store_limit)) return false;
        state.out = out;
        state.store_limit = store_limit;
        return true;
    }

    // Copies the chunk a block at a time, counting its places.
    [[gnu::noinline POROPE_COPY_TARGET]] chunk_result copy_chunk_by_blocks(copy_state state,
                                                                           const char* chunk_end) {
        chunk_result result{state, false, 0};
        if (!store_unfinished(state)) return result;
        for (; state.at != chunk_end; state.at += scan_width) {
            char* store = nullptr;
            if (!make_block_room(state, store)) return result;
            const auto starts = step::candidates(state.at);
            result.count += step::count(starts);
            if (!copy_block(state, store, starts)) return result;
        }
        result.state = state;
        result.going = true;
        return result;
    }

    // Stores what is not in place yet of the unfinished segment's bytes before the chunk, as the
    // copy block by block keeps all of them stored; false on a stop.
    POROPE_COPY_INLINE bool store_unfinished(copy_state& state) {
        const auto held = state.at - state.segment;  // a mark's last bytes may lie past at
        if (held <= static_cast<std::ptrdiff_t>(in_place)) return true;
        if (!make_segment_room(state, static_cast<std::size_t>(held))) return false;
        for (auto copied = static_cast<std::ptrdiff_t>(in_place); copied < held;
             copied += scan_width) {
            in_place_copy::store_block(state.out + copied, state.segment + copied);
        }
        return true;
    }

    // Where the block at state.at goes, into store, after a flush if the room is short; false on
    // a stop.
    POROPE_COPY_INLINE bool make_block_room(copy_state& state, char*& store) {
        // at may stand a few bytes before segment, on the last bytes of a terminator.
        const char* const at = state.at;
        store = state.out + (at - state.segment);
        if (store > state.store_limit) {
            if (at - state.segment > static_cast<std::ptrdiff_t>(encoding::longest_fitting)) {
                converter_.stop_too_long(state.out);
                return false;
            }
            // Through copies, so that no address of the loop's own escapes and it stays in
            // registers.
            char* out = state.out;
            char* moved = store;
            char* store_limit = state.store_limit;
            if (!converter_.flush_written(out, moved, store_limit)) return false;
            state.out = out;
            store = moved;
            state.store_limit = store_limit;
        }
        return true;
    }

    // Stores the block at state.at at store, its marks starting where starts has bits, and
    // rewrites the segments that end in it; false on a stop.
    POROPE_COPY_INLINE bool copy_block(copy_state& state, char* store, std::uint64_t starts) {
        in_place_copy::store_block(store, state.at);
        // A segment that ends in the block is no longer than the one begun before it and the
        // block: when that fits, so does every one. (In UTF-8 the compiler keeps the loop's
        // registers better without the test.)
        if constexpr (encoding::encoding == text_encoding::shift_jis) {
            if (state.at - state.segment +
                    static_cast<std::ptrdiff_t>(scan_width + encoding::mark_size) <=
                static_cast<std::ptrdiff_t>(longest_segment)) [[likely]] {
                return rewrite_block<false>(state, starts);
            }
        }
        return rewrite_block<true>(state, starts);
    }

    // Rewrites the segments that end in the block at state.at, with their marks starting where
    // starts has bits; with checked, each one is first checked to fit. False on a stop.
    template <bool checked>
    POROPE_COPY_INLINE bool rewrite_block(copy_state& state, std::uint64_t starts) {
        const char* const at = state.at;
        const char* const ending = state.ending;
        const std::size_t ending_size = state.ending_size;
        char* out = state.out;
        const char* segment = state.segment;
        // Terminators do not overlap, so every bit stays valid whatever segments come before.
        for (; starts != 0; starts &= starts - 1) {
            const char* const mark = at + step::lowest(starts);
            if constexpr (step::confirms) {
                if (!step::confirm(mark)) continue;
            }
            const char* stop = mark + encoding::mark_size;
            if (checked && !encoding::fits(segment, static_cast<std::size_t>(stop - segment))) {
                converter_.stop_too_long(out);
                return false;
            }
            out = converter_.rewrite_in_place(out, segment, stop, ending, ending_size,
                                              converter_type::rules_of(state), state.per_mark);
            segment = stop;
            // From the mark on: this store puts the mark behind the ending as well.
            in_place_copy::store_block(out - encoding::mark_size, mark);
        }
        state.out = out;
        state.segment = segment;
        return true;
    }

    converter_type& converter_;
};

}  // namespace porope::POROPE_COPY_FORM

#undef POROPE_COPY_INLINE
