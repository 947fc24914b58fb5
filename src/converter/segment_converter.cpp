#include "converter/segment_converter.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "converter/kernels/zero_search.hpp"
#include "converter/style/style_settings.hpp"
#include "converter/tables/table_checks.hpp"

#ifdef POROPE_X86_KERNELS
#include "converter/kernels/mark_blocks_avx2.hpp"
#include "converter/kernels/x86_kernels.hpp"
#endif

namespace porope {
namespace {

// Blocks scanned in one go: their masks stay in two cache lines.
constexpr std::size_t chunk_blocks = 16;

template <typename encoding>
bool mark_at(const char* at) {
    for (auto mark : encoding::marks) {
        if (std::memcmp(at, mark.data(), encoding::mark_size) == 0) return true;
    }
    return false;
}

// The end of the first mark in [begin, end), or nullptr. Shift_JIS marks all start with one
// byte, which memchr finds fast; UTF-8 text is full of the first bytes of its marks, so there
// the block scan does the search.
template <typename encoding>
const char* find_mark_end(const char* begin, const char* end, terminator_scan scan) {
    constexpr std::size_t lookahead = encoding::mark_size - 1;
    const char* at = begin;
    if constexpr (encoding::encoding == text_encoding::shift_jis) {
        while (const void* lead = std::memchr(at, static_cast<unsigned char>(terminator_lead),
                                              static_cast<std::size_t>(end - at))) {
            at = static_cast<const char*>(lead);
            if (end - at < 2) return nullptr;
            if (mark_at<encoding>(at)) return at + 2;
            ++at;
        }
        return nullptr;
    } else {
        std::uint64_t masks[chunk_blocks];
        // Most marks are near, so the scan starts with one block and doubles: what it scans
        // past the mark is never more than what it scanned before it.
        for (std::size_t wanted = 1; static_cast<std::size_t>(end - at) >= scan_width + lookahead;
             wanted = std::min(2 * wanted, chunk_blocks)) {
            const auto blocks =
                std::min(wanted, (static_cast<std::size_t>(end - at) - lookahead) / scan_width);
            scan(at, blocks, masks);
            for (std::size_t k = 0; k < blocks; ++k) {
                if (masks[k] != 0) {
                    return at + scan_width * k + std::countr_zero(masks[k]) + encoding::mark_size;
                }
            }
            at += scan_width * blocks;
        }
        for (; static_cast<std::size_t>(end - at) >= encoding::mark_size; ++at) {
            if (mark_at<encoding>(at)) return at + encoding::mark_size;
        }
        return nullptr;
    }
}

// Finds the marks of one piece in order, keeping the masks of the blocks it has scanned, so
// that no byte is scanned twice however short the segments are.
template <typename encoding>
class mark_finder {
  public:
    mark_finder(const char* end, terminator_scan scan) : end_(end), scan_(scan) {}

    // The end of the first mark that starts at from or after it, or nullptr.
    const char* next_end(const char* from) {
        if constexpr (encoding::encoding == text_encoding::shift_jis) {
            return find_mark_end<encoding>(from, end_, scan_);
        } else {
            for (;;) {
                if (from < scanned_end()) {
                    if (const char* found = next_in_masks(from)) return found;
                    from = scanned_end();
                }
                if (!scan_from(from)) return find_mark_end<encoding>(from, end_, scan_);
            }
        }
    }

  private:
    static constexpr std::size_t lookahead = encoding::mark_size - 1;

    const char* scanned_end() const { return base_ + scan_width * blocks_; }

    const char* next_in_masks(const char* from) const {
        auto offset = static_cast<std::size_t>(from - base_);
        for (std::size_t k = offset / scan_width; k < blocks_; ++k, offset = 0) {
            const std::uint64_t starts = masks_[k] & (~std::uint64_t{0} << (offset % scan_width));
            if (starts != 0) {
                return base_ + scan_width * k + std::countr_zero(starts) + encoding::mark_size;
            }
        }
        return nullptr;
    }

    // Scans the blocks from from on; false when fewer than a block's bytes are left.
    bool scan_from(const char* from) {
        const auto left = static_cast<std::size_t>(end_ - from);
        if (left < scan_width + lookahead) return false;
        base_ = from;
        blocks_ = std::min(chunk_blocks, (left - lookahead) / scan_width);
        scan_(base_, blocks_, masks_);
        return true;
    }

    const char* end_;
    terminator_scan scan_;
    const char* base_ = nullptr;
    std::size_t blocks_ = 0;
    std::uint64_t masks_[chunk_blocks] = {};
};

// The masks of the blocks the copy loop stores, from the processor's scan, which scans as many
// blocks at a time as fit in its masks and the input allows.
class scanned_masks {
  public:
    explicit scanned_masks(terminator_scan scan) : scan_(scan) {}

    // The mask of the block at at, the next after the last one asked for; the loop goes on
    // while more than reach bytes are left.
    std::uint64_t of_block(const char* at, const char* end, std::size_t reach) {
        if (next_ == blocks_) {
            const auto left = static_cast<std::size_t>(end - at);
            blocks_ = std::min(chunk_blocks, (left - reach - 1) / scan_width + 1);
            scan_(at, blocks_, masks_);
            next_ = 0;
        }
        return masks_[next_++];
    }

  private:
    terminator_scan scan_;
    std::size_t blocks_ = 0;
    std::size_t next_ = 0;
    std::uint64_t masks_[chunk_blocks] = {};
};

#ifdef POROPE_X86_KERNELS
// The marks of the block at at, found in the copy loop's AVX2 form.
template <typename encoding>
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t avx2_mark_starts(const char* at) {
    if constexpr (encoding::encoding == text_encoding::shift_jis) {
        return avx2_blocks::terminator_starts_64(at);
    } else {
        return avx2_blocks::utf8_mark_candidates_64(at);
    }
}

// UTF-8 marks are found by their last two bytes in the AVX2 form, and each confirmed by its
// first: a mark is a rare find, so one byte compare for it costs less than a vector compare for
// every block.
template <typename encoding>
constexpr bool avx2_confirms_marks = encoding::encoding == text_encoding::utf8;

// Whether the scan chosen for the processor is the AVX2 one, which the copy loop's AVX2 form
// then goes with.
template <typename encoding>
bool scans_with_avx2(terminator_scan scan) {
    if constexpr (encoding::encoding == text_encoding::shift_jis) {
        return scan == scan_terminators_avx2;
    } else {
        return scan == scan_utf8_marks_avx2;
    }
}
#endif

// The end of a mark that began in held, the unfinished segment, and ends in [begin, end), or
// nullptr. The fewer bytes left to come, the sooner it ends, so those are tried first.
template <typename encoding>
const char* find_mark_end_across(std::string_view held, const char* begin, const char* end) {
    const auto available = static_cast<std::size_t>(end - begin);
    for (std::size_t in_held = encoding::mark_size - 1; in_held > 0; --in_held) {
        const std::size_t to_come = encoding::mark_size - in_held;
        if (held.size() < in_held || available < to_come) continue;
        for (auto mark : encoding::marks) {
            if (held.substr(held.size() - in_held) == mark.substr(0, in_held) &&
                std::string_view(begin, to_come) == mark.substr(in_held)) {
                return begin + to_come;
            }
        }
    }
    return nullptr;
}

// Room the copy loop keeps free behind its stores: a scan block and the bytes after it, the
// growth of the segments that end in it (each at least two bytes and a mark, and the one begun
// before), the store that follows the last one and the last store of the ending.
template <typename encoding>
constexpr std::size_t store_slack =
    scan_width + encoding::mark_size - 1 +
    encoding::longest_ending*(scan_width / (encoding::mark_size + 2) + 1) + scan_width
    + segment_converter<encoding>::ending_store;

static_assert(table_checks::longest_ending<shift_jis_text>() <= shift_jis_text::longest_ending);
static_assert(table_checks::longest_ending<utf8_text>() <= utf8_text::longest_ending);
static_assert(shift_jis_text::longest_ending % segment_converter<shift_jis_text>::ending_store ==
              0);
static_assert(utf8_text::longest_ending % segment_converter<utf8_text>::ending_store == 0);
static_assert(segment_converter<utf8_text>::ending_store == 32);

// Copies 32 bytes as one vector: in the copy loop's AVX2 form one store, where memcpy would
// take two.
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

// In the copy loop's AVX2 form the store of a mark puts the first bytes of the next segment in
// place, and a segment of text with marks no denser than one a block is copied by this many whole
// blocks from there, whatever its size: only about one segment of prose in ten is longer and takes
// a loop. UTF-8 spends more bytes on the same text.
template <typename encoding>
constexpr std::size_t blocks_copied_at_once = encoding::encoding == text_encoding::utf8 ? 3 : 2;

#ifdef POROPE_X86_KERNELS
// How many of the first bytes of the unfinished segment the AVX2 form keeps in place: those the
// store of the last mark put there. The copy block by block keeps them all, and at least as many.
template <typename encoding>
constexpr std::size_t in_place = scan_width - encoding::mark_size;
#endif

// A mark starts in the last block the copy loop scans, which starts before its end. It is
// followed by a full store from its terminator on, and in the AVX2 form the segment it ends, which
// starts no later, is copied from its first bytes after a block on by blocks_copied_at_once
// blocks: the copy loop keeps that much input in reach.
template <typename encoding>
constexpr std::size_t copy_reach = (blocks_copied_at_once<encoding> + 2) * scan_width
                                   + encoding::mark_size - 1;

template <typename encoding>
constexpr std::size_t in_place_minimum = in_place_output_minimum(encoding::encoding);

// A place in text[0, size) that no well-formed character spans, near its end: the last byte that
// is no continuation byte, or size when the last four are all continuation bytes, which no
// character can hold.
std::size_t last_character_start(const char* text, std::size_t size) {
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        if ((static_cast<unsigned char>(text[size - back]) & 0xc0) != 0x80) return size - back;
    }
    return size;
}

// Drops the 00 bytes of a block in place and returns the new size, so that the converter sees
// one piece instead of one per 00. Text without 00 costs one fast search.
std::size_t remove_zeros(char* data, std::size_t size) {
    char* zero = const_cast<char*>(find_zero(data, size));
    if (zero == nullptr) return size;
    char* out = zero;
    for (const char* at = zero; at != data + size; ++at) {
        *out = *at;
        out += *at != 0 ? 1 : 0;
    }
    return static_cast<std::size_t>(out - data);
}

// The endings of the built-in marks as the copy loop stores them, and how long the longest is.
template <typename encoding, typename padded>
std::size_t pad_endings(const segment_style<encoding>& style, padded& endings) {
    std::size_t widest = style.ending.size();
    for (std::size_t row = 0; row < encoding::marks.size(); ++row) {
        const auto ending = style.mark_endings[row].value_or(style.ending);
        const auto mark = encoding::marks[row];
        endings.slot_by_tail[static_cast<unsigned char>(mark.back())] =
            static_cast<std::uint8_t>(row);
        std::memcpy(endings.text[row].data(), ending.data(),
                    std::min(ending.size(), endings.text[row].size()));
        endings.size[row] = ending.size();
        widest = std::max(widest, ending.size());
    }
    return widest;
}

template <typename encoding>
bool all_endings_fit(const segment_style<encoding>& style) {
    for (const auto& ending : style.mark_endings) {
        if (ending && ending->size() > encoding::longest_ending) return false;
    }
    return style.ending.size() <= encoding::longest_ending;
}

}  // namespace

template <typename encoding, bool own_rules>
segment_converter<encoding, own_rules>::segment_converter(const segment_style<encoding>& style,
                                                          std::span<char> segment_buffer,
                                                          output_buffer& out, edit_recorder* edits,
                                                          terminator_scan scan)
    : ending_(style.ending),
      rules_(style.rules),
      own_marks_(style.marks),
      own_endings_(style.own_endings),
      copy_in_place_(edits == nullptr && style.marks == nullptr && all_endings_fit(style) &&
                     (out.grows() || out.capacity() >= in_place_minimum<encoding>)),
      scan_(scan),
#ifdef POROPE_X86_KERNELS
      avx2_copy_(scans_with_avx2<encoding>(scan_)),
#endif
      segment_(segment_buffer),
      out_(out),
      edits_(edits) {
    std::memcpy(padded_ending_.data(), ending_.data(),
                std::min(ending_.size(), padded_ending_.size()));
    if (!own_rules && !takes_built_in_rows(style)) {
        throw std::logic_error("porope: a converter of the built-in rows given a style's");
    }
    widest_ending_ = pad_endings(style, mark_endings_);
    for (const auto& ending : style.mark_endings) per_mark_ = per_mark_ || ending.has_value();
}

template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::feed(char* data, std::size_t size) {
    // With its 00 bytes gone the block is one piece; a terminator may have spanned a 00.
    size = remove_zeros(data, size);
    if (!stopped()) feed_piece(data, data + size);
    return !stopped();
}

template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::feed(std::string_view block) {
    const char* at = block.data();
    const char* const end = at + block.size();
    while (!stopped() && at != end) {
        const void* zero = std::memchr(at, 0, static_cast<std::size_t>(end - at));
        const char* piece_end = zero != nullptr ? static_cast<const char*>(zero) : end;
        feed_piece(at, piece_end);
        at = piece_end == end ? end : piece_end + 1;
    }
    return !stopped();
}

template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::finish() {
    if (stopped()) return;
    if (own_marks_ != nullptr) {
        finish_own_marks();
        return;
    }
    if (encoding::fits_unfinished(segment_.data(), pending_)) {
        out_.put(segment_.data(), pending_);
    } else {
        too_long_ = true;
    }
    hold(0);
}

template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::feed_piece(const char* begin, const char* end) {
    if (own_marks_ != nullptr) {
        feed_own_marks(begin, end);
        return;
    }
    if (pending_ > 0) begin = continue_pending(begin, end);
    const char* scanned = begin;  // no mark starts in [begin, scanned)
    if (begin != nullptr && copy_in_place_) begin = copy_segments(begin, end, scanned);
    mark_finder<encoding> marks(end, scan_);
    while (begin != nullptr && begin < end) {
        const char* stop = marks.next_end(std::max(begin, scanned));
        if (stop == nullptr) {
            keep_pending(begin, end);
            return;
        }
        const auto size = static_cast<std::size_t>(stop - begin);
        if (!encoding::fits(begin, size)) {
            too_long_ = true;
            return;
        }
        write_segment({begin, size});
        begin = stop;
    }
}

// Appends to the unfinished segment up to its terminator; returns where the next segment
// starts, or nullptr when the piece is used up or the segment grew too long.
template <typename encoding, bool own_rules>
const char* segment_converter<encoding, own_rules>::continue_pending(const char* begin,
                                                                     const char* end) {
    const char* stop = find_mark_end_across<encoding>({segment_.data(), pending_}, begin, end);
    if (stop == nullptr) stop = find_mark_end<encoding>(begin, end, scan_);
    const char* taken_end = stop != nullptr ? stop : end;
    const auto taken = static_cast<std::size_t>(taken_end - begin);
    if (taken > encoding::longest_fitting - pending_) {
        too_long_ = true;
        return nullptr;
    }
    std::memcpy(segment_.data() + pending_, begin, taken);
    pending_ += taken;
    if (stop == nullptr) {
        if (!unfinished_may_fit()) too_long_ = true;
        return nullptr;
    }
    if (!encoding::fits(segment_.data(), pending_)) {
        too_long_ = true;
        return nullptr;
    }
    write_segment({segment_.data(), pending_});
    hold(0);
    return stop;
}

// The bulk of the text: every scanned block is stored straight into the output, where it stays
// as long as no terminator ends the segment, so most bytes are loaded and stored once. A found
// segment is rewritten where it lies and the scan goes on right after its terminator. Returns
// the start of the segment that the block's last bytes leave unfinished, or nullptr on a stop;
// scanned tells how far the marks have been looked for.
template <typename encoding, bool own_rules>
const char* segment_converter<encoding, own_rules>::copy_segments(const char* begin,
                                                                  const char* end,
                                                                  const char*& scanned) {
#ifdef POROPE_X86_KERNELS
    if (avx2_copy_) return copy_segments_avx2(begin, end, scanned);
#endif
    copy_state state = start_copy(begin, end);
    scanned_masks masks(scan_);
    for (; state.at < state.blocks_end; state.at += scan_width) {
        char* store = nullptr;
        if (!make_block_room(state, store)) return nullptr;
        if (!copy_block(state, store, masks.of_block(state.at, end, copy_reach<encoding>))) {
            return nullptr;
        }
    }
    return finish_copy(state, scanned);
}

#ifdef POROPE_X86_KERNELS
// The marks of a block, added to a list of places in order. Two places go in whatever the block
// holds, and the count moves on by how many it has: prose has a mark in about every other block,
// in no order a predictor could learn, so only a block of more than two takes a branch.
[[gnu::target("bmi,popcnt"), gnu::always_inline]] inline std::size_t list_marks(
    const char* block, std::uint64_t starts, const char** list) {
    // _tzcnt_u64 of 0 is 64, where std::countr_zero tests for 0 with a branch.
    const auto count = static_cast<std::size_t>(_mm_popcnt_u64(starts));
    list[0] = block + _tzcnt_u64(starts);
    starts &= starts - 1;
    list[1] = block + _tzcnt_u64(starts);
    if (count > 2) [[unlikely]] {
        for (std::size_t k = 2; k < count; ++k) {
            starts &= starts - 1;
            list[k] = block + _tzcnt_u64(starts);
        }
    }
    return count;
}

// The most marks a block can hold: they do not overlap.
constexpr std::size_t most_marks_in_block = scan_width / 2;

// Blocks listed in one go: the loop over their segments ends once for about twenty segments of
// prose, and the list of places stays within 8 KiB.
constexpr std::size_t listed_chunk_blocks = 32;

// The same loop compiled for AVX2, by chunks of blocks. In a chunk the marks are listed first,
// then each segment is copied and rewritten in turn, so that the loop over the segments is the
// only one whose end depends on where the marks are. After a chunk of more than two marks a block
// the next one is copied block by block as its marks are found, as above: there a loop over a
// block's marks is no harder to foresee, and a list would only cost its stores.
template <typename encoding, bool own_rules>
const char* segment_converter<encoding, own_rules>::copy_segments_avx2(const char* begin,
                                                                       const char* end,
                                                                       const char*& scanned) {
    copy_state state = start_copy(begin, end);
    // The first segment's first bytes are in place as the next ones' are after a mark.
    if (state.at < state.blocks_end) store_block(state.out, state.segment);
    // With room for the two places that a block's listing writes past its count.
    const char* marks[listed_chunk_blocks * most_marks_in_block + 2];
    bool dense = false;
    while (state.at < state.blocks_end) {
        const auto blocks = std::min(
            listed_chunk_blocks,
            (static_cast<std::size_t>(state.blocks_end - state.at) + scan_width - 1) / scan_width);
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
        if (chunk_end - state.segment > static_cast<std::ptrdiff_t>(encoding::longest_fitting)) {
            stop_too_long(state.out);
            return nullptr;
        }
    }
    return finish_copy(state, scanned);
}

// Lists the chunk's marks and copies its segments; count tells how many places were listed.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::copy_chunk_listed(copy_state& state,
                                                               const char* chunk_end,
                                                               const char** marks,
                                                               std::size_t& count) {
    constexpr bool confirm = avx2_confirms_marks<encoding>;
    for (const char* block = state.at; block != chunk_end; block += scan_width) {
        count += list_marks(block, avx2_mark_starts<encoding>(block), marks + count);
    }
    // Where the segments are short, copies of whole blocks whatever their size would cost more
    // than the loop over their blocks. Most chunks have the room for all their segments, which
    // are all short enough, so those are not checked one by one.
    const auto blocks = static_cast<std::size_t>(chunk_end - state.at) / scan_width;
    const bool sparse = count <= blocks;
    const bool checked = !chunk_fits(state, chunk_end, count);
    if (sparse && !checked) [[likely]] {
        return copy_listed<confirm, blocks_copied_at_once<encoding>, false>(state, marks, count);
    }
    if (sparse) {
        return copy_listed<confirm, blocks_copied_at_once<encoding>, true>(state, marks, count);
    }
    if (!checked) return copy_listed<confirm, 0, false>(state, marks, count);
    return copy_listed<confirm, 0, true>(state, marks, count);
}

// Copies the chunk a block at a time, counting its marks (or in UTF-8 the places that may be
// marks).
template <typename encoding, bool own_rules>
typename segment_converter<encoding, own_rules>::chunk_result
segment_converter<encoding, own_rules>::copy_chunk_by_blocks(copy_state state,
                                                             const char* chunk_end) {
    chunk_result result{state, false, 0};
    if (!store_unfinished(state)) return result;
    for (; state.at != chunk_end; state.at += scan_width) {
        char* store = nullptr;
        if (!make_block_room(state, store)) return result;
        const auto starts = avx2_mark_starts<encoding>(state.at);
        result.count += static_cast<std::size_t>(_mm_popcnt_u64(starts));
        if (!copy_block<avx2_confirms_marks<encoding>>(state, store, starts)) return result;
    }
    result.state = state;
    result.going = true;
    return result;
}

// Stores what is not in place yet of the unfinished segment's bytes before the chunk, as the copy
// block by block keeps all of them stored; false on a stop.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::store_unfinished(copy_state& state) {
    const auto held = state.at - state.segment;  // a mark's last bytes may lie past at
    if (held <= static_cast<std::ptrdiff_t>(in_place<encoding>)) return true;
    if (!make_segment_room(state, static_cast<std::size_t>(held))) return false;
    for (auto copied = static_cast<std::ptrdiff_t>(in_place<encoding>); copied < held;
         copied += scan_width) {
        store_block(state.out + copied, state.segment + copied);
    }
    return true;
}

// Makes room for size bytes of the unfinished segment at out, by a flush that keeps the first
// bytes of it in place, if they would pass the limit; false on a stop.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::make_segment_room(copy_state& state,
                                                               std::size_t size) {
    if (state.out + size <= state.store_limit) return true;
    // Through copies, so that no address of the loop's own escapes and it stays in registers.
    char* out = state.out;
    char* kept_end = out + in_place<encoding>;
    char* store_limit = state.store_limit;
    if (!flush_written(out, kept_end, store_limit)) return false;
    state.out = out;
    state.store_limit = store_limit;
    return true;
}

// Whether every segment that ends in the chunk is short enough, and the output has room for them
// all: each is written in no more bytes than its own and the ending's, as a replacement is shorter
// than the old ending it takes the place of.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::chunk_fits(const copy_state& state,
                                                        const char* chunk_end, std::size_t count) {
    // out may already stand an ending past the limit, after a segment that was checked.
    const std::ptrdiff_t room = state.store_limit - state.out;
    const auto longest = static_cast<std::size_t>(chunk_end - state.segment) + encoding::mark_size;
    return longest <= longest_segment && room >= 0 &&
           longest + count * widest_ending_ <= static_cast<std::size_t>(room);
}

// The listed segments in turn; false on a stop.
template <typename encoding, bool own_rules>
template <bool confirm, std::size_t at_once, bool checked>
bool segment_converter<encoding, own_rules>::copy_listed(copy_state& state,
                                                         const char* const* marks,
                                                         std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (!copy_listed_segment<confirm, at_once, checked>(state, marks[k])) return false;
    }
    return true;
}

template <typename encoding, bool own_rules>
template <bool confirm, std::size_t at_once, bool checked>
bool segment_converter<encoding, own_rules>::copy_listed_segment(copy_state& state,
                                                                 const char* mark) {
    if constexpr (confirm) {
        if (!avx2_blocks::is_utf8_mark_start(mark)) [[unlikely]] {
            return true;
        }
    }
    const char* const segment = state.segment;
    const char* const stop = mark + encoding::mark_size;
    const auto size = static_cast<std::size_t>(stop - segment);
    if constexpr (checked) {
        if (size > longest_segment && !encoding::fits(segment, size)) {
            stop_too_long(state.out);
            return false;
        }
        if (!make_segment_room(state, size)) return false;
    }
    char* const out = state.out;
    std::size_t copied = in_place<encoding>;
    for (std::size_t block = 0; block < at_once; ++block, copied += scan_width) {
        store_block(out + copied, segment + copied);
    }
    if (size > copied) [[unlikely]] {
        for (; copied < size; copied += scan_width) store_block(out + copied, segment + copied);
    }
    state.out = rewrite_in_place<true>(out, segment, stop, state.ending, state.ending_size,
                                       rules_of(state), state.per_mark);
    state.segment = stop;
    // From the mark on: the mark goes in behind the ending, and the next segment's first bytes.
    store_block(state.out - encoding::mark_size, mark);
    return true;
}
#endif

template <typename encoding, bool own_rules>
typename segment_converter<encoding, own_rules>::copy_state
segment_converter<encoding, own_rules>::start_copy(const char* begin, const char* end) {
    // Memory that grows is asked for the block's text and what prose adds to it, or a window.
    const auto size = static_cast<std::size_t>(end - begin);
    out_.reserve(std::min(size + size / 16 + scan_width, in_place_minimum<encoding>) +
                 store_slack<encoding>);
    char* const out = out_.free_begin();
    const char* const blocks_end = size > copy_reach<encoding> ? end - copy_reach<encoding> : begin;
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

// Where the block at state.at goes, into store, after a flush if the room is short; false on a
// stop.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::make_block_room(copy_state& state, char*& store) {
    // at may stand a few bytes before segment, on the last bytes of a terminator.
    const char* const at = state.at;
    store = state.out + (at - state.segment);
    if (store > state.store_limit) {
        if (at - state.segment > static_cast<std::ptrdiff_t>(encoding::longest_fitting)) {
            stop_too_long(state.out);
            return false;
        }
        // Through copies, so that no address of the loop's own escapes and it stays in registers.
        char* out = state.out;
        char* moved = store;
        char* store_limit = state.store_limit;
        if (!flush_written(out, moved, store_limit)) return false;
        state.out = out;
        store = moved;
        state.store_limit = store_limit;
    }
    return true;
}

// Stores the block at state.at at store, its marks starting where starts has bits, and rewrites
// the segments that end in it; false on a stop.
template <typename encoding, bool own_rules>
template <bool confirm>
bool segment_converter<encoding, own_rules>::copy_block(copy_state& state, char* store,
                                                        std::uint64_t starts) {
    store_block(store, state.at);
    // A segment that ends in the block is no longer than the one begun before it and the block:
    // when that fits, so does every one. (In UTF-8 the compiler keeps the loop's registers
    // better without the test.)
    if constexpr (encoding::encoding == text_encoding::shift_jis) {
        if (state.at - state.segment +
                static_cast<std::ptrdiff_t>(scan_width + encoding::mark_size) <=
            static_cast<std::ptrdiff_t>(longest_segment)) [[likely]] {
            return rewrite_block<confirm, false>(state, starts);
        }
    }
    return rewrite_block<confirm, true>(state, starts);
}

// Rewrites the segments that end in the block at state.at, with their marks starting where
// starts has bits; with checked, each one is first checked to fit. False on a stop.
template <typename encoding, bool own_rules>
template <bool confirm, bool checked>
bool segment_converter<encoding, own_rules>::rewrite_block(copy_state& state,
                                                           std::uint64_t starts) {
    const char* const at = state.at;
    const char* const ending = state.ending;
    const std::size_t ending_size = state.ending_size;
    char* out = state.out;
    const char* segment = state.segment;
    // Terminators do not overlap, so every bit stays valid whatever segments come before.
    for (; starts != 0; starts &= starts - 1) {
        const char* const mark = at + std::countr_zero(starts);
#ifdef POROPE_X86_KERNELS
        if constexpr (confirm) {
            if (!avx2_blocks::is_utf8_mark_start(mark)) continue;
        }
#endif
        const char* stop = mark + encoding::mark_size;
        if (checked && !encoding::fits(segment, static_cast<std::size_t>(stop - segment))) {
            stop_too_long(out);
            return false;
        }
        out = rewrite_in_place(out, segment, stop, ending, ending_size, rules_of(state),
                               state.per_mark);
        segment = stop;
        // From the mark on: this store puts the mark behind the ending as well.
        store_block(out - encoding::mark_size, mark);
    }
    state.out = out;
    state.segment = segment;
    return true;
}

// The segments before out stay written; the one that outgrew the limit is dropped.
template <typename encoding, bool own_rules>
const char* segment_converter<encoding, own_rules>::stop_too_long(char* out) {
    out_.commit(out);
    too_long_ = true;
    return nullptr;
}

// The stores may go as far as the buffer's room allows, less the slack; in memory that grows,
// only a window's length at a time, so that a segment that outgrows the limit is seen in time.
template <typename encoding, bool own_rules>
char* segment_converter<encoding, own_rules>::limit_of_stores(char* from) {
    const auto room = static_cast<std::size_t>(out_.free_end() - from) - store_slack<encoding>;
    return from + (out_.grows() ? std::min(room, in_place_minimum<encoding>) : room);
}

// Writes the segments before out, then keeps what is stored of the unfinished one, up to store,
// at the front of the emptied buffer or in front of the room the memory grew by.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::flush_written(char*& out, char*& store,
                                                           char*& store_limit) {
    char* const written_end = std::min(out, store);
    char* const stored_end = std::max(out, store);
    char* const front =
        out_.make_room(written_end, stored_end, in_place_minimum<encoding> + store_slack<encoding>);
    if (out_.failed()) return false;
    out = front + (out - written_end);
    store = front + (store - written_end);
    store_limit = limit_of_stores(front);
    return true;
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
    store_32(at, ending);
    if constexpr (encoding::longest_ending > ending_store) {
        for (std::size_t stored = ending_store; stored < ending_size; stored += ending_store) {
            store_32(at + stored, ending + stored);
        }
    }
    return at + ending_size + mark_size;
}

template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::keep_pending(const char* begin, const char* end) {
    const auto size = static_cast<std::size_t>(end - begin);
    if (size > encoding::longest_unfinished) {
        too_long_ = true;
        return;
    }
    std::memcpy(segment_.data(), begin, size);
    hold(size);
    if (!unfinished_may_fit()) too_long_ = true;
}

// UTF-8 text may hold up to three bytes for each byte it counts, so once the unfinished segment
// holds more bytes than the limit, the part of it that no later byte can change is counted, a
// block at a time, and a segment that is already past the limit stops the converter at once.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::unfinished_may_fit() {
    if (pending_ <= read_limit) return true;
    if constexpr (encoding::longest_unfinished == read_limit) {
        return false;
    } else {
        const std::size_t boundary = last_character_start(segment_.data(), pending_);
        if (boundary > counted_bytes_) {
            counted_ +=
                shift_jis_length(segment_.data() + counted_bytes_, boundary - counted_bytes_);
            counted_bytes_ = boundary;
        }
        return counted_ <= read_limit;
    }
}

template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::write_segment(std::string_view segment) {
    if (encoding::passes_unchanged(segment.data(), segment.size())) {
        if (edits_ != nullptr) edits_->passed(segment.size());
        out_.put(segment);
        return;
    }
    const auto rewritten =
        rewrite_ending(own_rules ? *rules_ : built_in_table<encoding>, segment, encoding::mark_size,
                       ending_of_mark(segment.data() + segment.size()));
    if (edits_ != nullptr) edits_->rewritten(segment, rewritten);
    out_.put(rewritten.kept);
    out_.put(rewritten.replacement);
    out_.put(rewritten.ending);
    out_.put(rewritten.terminator);
}

// The ending that goes in front of the built-in mark that ends at stop.
template <typename encoding, bool own_rules>
std::string_view segment_converter<encoding, own_rules>::ending_of_mark(const char* stop) const {
    if (!own_rules || !per_mark_) return ending_;
    const auto slot = mark_endings_.slot_by_tail[static_cast<unsigned char>(stop[-1])];
    return {mark_endings_.text[slot].data(), mark_endings_.size[slot]};
}

namespace {

// A line of spaces alone (ASCII space, tab, the ideographic space) passes as it is.
template <typename encoding>
bool is_blank(std::string_view text) {
    while (!text.empty()) {
        if (text.front() == ' ' || text.front() == '\t') {
            text.remove_prefix(1);
        } else if (text.starts_with(encoding::ideographic_space)) {
            text.remove_prefix(encoding::ideographic_space.size());
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// With a style's own marks every segment is found by their search and written one by one.
template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::feed_own_marks(const char* begin, const char* end) {
    if (pending_ > 0) begin = continue_own_pending(begin, end);
    own_mark_finder marks(*own_marks_, end);
    while (begin != nullptr && begin < end) {
        std::size_t mark = 0;
        const char* stop = marks.next_end(begin, begin, mark);
        if (stop == nullptr) {
            keep_pending(begin, end);
            return;
        }
        const auto size = static_cast<std::size_t>(stop - begin);
        if (!encoding::fits(begin, size)) {
            too_long_ = true;
            return;
        }
        write_own_segment({begin, size}, mark);
        begin = stop;
    }
}

template <typename encoding, bool own_rules>
const char* segment_converter<encoding, own_rules>::continue_own_pending(const char* begin,
                                                                         const char* end) {
    std::size_t mark = 0;
    const char* stop = own_marks_->find_across({segment_.data(), pending_}, begin, end, mark);
    if (stop == nullptr) stop = own_marks_->find(begin, begin, end, mark);
    const char* taken_end = stop != nullptr ? stop : end;
    const auto taken = static_cast<std::size_t>(taken_end - begin);
    if (taken > encoding::longest_fitting - pending_) {
        too_long_ = true;
        return nullptr;
    }
    std::memcpy(segment_.data() + pending_, begin, taken);
    pending_ += taken;
    if (stop == nullptr) {
        if (!unfinished_may_fit()) too_long_ = true;
        return nullptr;
    }
    if (!encoding::fits(segment_.data(), pending_)) {
        too_long_ = true;
        return nullptr;
    }
    write_own_segment({segment_.data(), pending_}, mark);
    hold(0);
    return stop;
}

// A segment that ends with the style's own mark mark: with no mark, the last line at the end
// of the input.
template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::write_own_segment(std::string_view segment,
                                                               std::size_t mark) {
    const bool last_line = mark == own_marks_->size();
    const std::size_t mark_size = last_line ? 0 : (*own_marks_)[mark].bytes.size();
    const bool line_end = last_line || (*own_marks_)[mark].line_end;
    const auto text = segment.substr(0, segment.size() - mark_size);
    if (encoding::text_passes_unchanged(text.data(), text.size()) ||
        (line_end && is_blank<encoding>(text))) {
        if (edits_ != nullptr) edits_->passed(segment.size());
        out_.put(segment);
        return;
    }
    const auto ending =
        own_endings_[last_line ? own_marks_->line_end_ending() : (*own_marks_)[mark].ending];
    const auto rewritten = rewrite_ending(*rules_, segment, mark_size, ending);
    if (edits_ != nullptr) edits_->rewritten(segment, rewritten);
    out_.put(rewritten.kept);
    out_.put(rewritten.replacement);
    out_.put(rewritten.ending);
    out_.put(rewritten.terminator);
}

// The end of the input ends the last line too, where the style has line ends.
template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::finish_own_marks() {
    if (!encoding::fits_unfinished(segment_.data(), pending_)) {
        too_long_ = true;
    } else if (own_marks_->has_line_end() && pending_ > 0) {
        write_own_segment({segment_.data(), pending_}, own_marks_->size());
    } else {
        out_.put(segment_.data(), pending_);
    }
    hold(0);
}

template class segment_converter<shift_jis_text>;
template class segment_converter<utf8_text>;
template class segment_converter<shift_jis_text, true>;
template class segment_converter<utf8_text, true>;

namespace {

// A read that filled the block from an input that has all its bytes at hand, such as a file,
// says more is coming at once: the part block at the end of the output waits for the next one,
// so that the output goes out in whole blocks at offsets of whole blocks, as a plain copy writes
// it. A file system that caches a file in pieces of the writes' size and alignment (Linux's ext4
// does) then costs what it costs the copy. From a pipe or a socket even a full block may be all
// there is until the other side gets its answer, so everything converted goes out at once.
bool flush_block(output_buffer& out, bool more_at_hand) {
    return more_at_hand ? out.flush_whole_units() : out.flush();
}

template <typename encoding, bool own_rules>
stream_end convert_with(byte_source& source, byte_writer& writer,
                        const segment_style<encoding>& style, const conversion_buffers& buffers) {
    output_buffer out(buffers.output, writer, buffers.input.size());
    segment_converter<encoding, own_rules> converter(style, buffers.segment, out);
    for (;;) {
        const auto size = source.read(buffers.input.data(), buffers.input.size());
        if (size == 0) break;
        if (!converter.feed(buffers.input.data(), size)) break;
        if (!flush_block(out, source.holds_all_input() && size == buffers.input.size())) break;
    }
    converter.finish();
    if (!out.flush()) return stream_end::write_failed;
    if (converter.too_long()) return stream_end::too_long;
    if (source.failed()) return stream_end::read_failed;
    return stream_end::normal;
}

template <typename encoding>
stream_end convert_in(byte_source& source, byte_writer& writer,
                      const segment_style<encoding>& style, const conversion_buffers& buffers) {
    if (takes_built_in_rows(style)) {
        return convert_with<encoding, false>(source, writer, style, buffers);
    }
    return convert_with<encoding, true>(source, writer, style, buffers);
}

}  // namespace

stream_end convert_stream(byte_source& source, byte_writer& writer, text_encoding encoding,
                          std::string_view ending, const conversion_buffers& buffers) {
    if (encoding == text_encoding::utf8) {
        return convert_in<utf8_text>(source, writer, segment_style<utf8_text>{.ending = ending},
                                     buffers);
    }
    return convert_in<shift_jis_text>(source, writer,
                                      segment_style<shift_jis_text>{.ending = ending}, buffers);
}

stream_end convert_stream(byte_source& source, byte_writer& writer,
                          const conversion_settings& settings, const conversion_buffers& buffers) {
    const auto ending = ending_text(settings);
    check_style(settings);
    if (settings.encoding == text_encoding::utf8) {
        return convert_in(source, writer, segment_style_of<utf8_text>(settings, ending), buffers);
    }
    return convert_in(source, writer, segment_style_of<shift_jis_text>(settings, ending), buffers);
}

}  // namespace porope
