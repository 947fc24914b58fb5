#include "converter/segment_converter.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "converter/in_place_copy.hpp"
#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/zero_search.hpp"
#include "converter/style/style_settings.hpp"
#include "converter/tables/table_checks.hpp"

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

static_assert(table_checks::longest_ending<shift_jis_text>() <= shift_jis_text::longest_ending);
static_assert(table_checks::longest_ending<utf8_text>() <= utf8_text::longest_ending);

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
      scan_(scan),
      copy_loop_(copy_loop_for<encoding, own_rules>(scan)),
      copy_in_place_(copy_loop_ != nullptr && edits == nullptr && style.marks == nullptr &&
                     all_endings_fit(style) &&
                     (out.grows() || out.capacity() >= in_place_minimum<encoding>)),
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
    if (!append_pending(begin, end, stop)) return nullptr;
    write_segment({segment_.data(), pending_});
    hold(0);
    return stop;
}

// Appends the piece up to stop, where a mark ends the unfinished segment, or all of it where
// stop is nullptr; true when the segment is then whole and fits, for the caller to write.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::append_pending(const char* begin, const char* end,
                                                            const char* stop) {
    const char* taken_end = stop != nullptr ? stop : end;
    const auto taken = static_cast<std::size_t>(taken_end - begin);
    if (taken > encoding::longest_fitting - pending_) {
        too_long_ = true;
        return false;
    }
    std::memcpy(segment_.data() + pending_, begin, taken);
    pending_ += taken;
    if (stop == nullptr) {
        if (!unfinished_may_fit()) too_long_ = true;
        return false;
    }
    if (!encoding::fits(segment_.data(), pending_)) {
        too_long_ = true;
        return false;
    }
    return true;
}

// The bulk of the text, in the copy loop of the processor's form (copy_loop.hpp). Returns the
// start of the segment that the piece's last bytes leave unfinished, or nullptr on a stop;
// scanned tells how far the marks have been looked for.
template <typename encoding, bool own_rules>
const char* segment_converter<encoding, own_rules>::copy_segments(const char* begin,
                                                                  const char* end,
                                                                  const char*& scanned) {
    return copy_loop_(*this, begin, end, scanned);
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
    const auto room =
        static_cast<std::size_t>(out_.free_end() - from) - in_place_copy::store_slack<encoding>;
    return from + (out_.grows() ? std::min(room, in_place_minimum<encoding>) : room);
}

// Writes the segments before out, then keeps what is stored of the unfinished one, up to store,
// at the front of the emptied buffer or in front of the room the memory grew by.
template <typename encoding, bool own_rules>
bool segment_converter<encoding, own_rules>::flush_written(char*& out, char*& store,
                                                           char*& store_limit) {
    char* const written_end = std::min(out, store);
    char* const stored_end = std::max(out, store);
    char* const front = out_.make_room(
        written_end, stored_end, in_place_minimum<encoding> + in_place_copy::store_slack<encoding>);
    if (out_.failed()) return false;
    out = front + (out - written_end);
    store = front + (store - written_end);
    store_limit = limit_of_stores(front);
    return true;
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
        write_passed(segment);
        return;
    }
    const auto rewritten =
        rewrite_ending(own_rules ? *rules_ : built_in_table<encoding>, segment, encoding::mark_size,
                       ending_of_mark(segment.data() + segment.size()));
    write_rewritten(segment, rewritten);
}

// A segment written as it came, and one written in its rewritten pieces: the edits are told of
// either.
template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::write_passed(std::string_view segment) {
    if (edits_ != nullptr) edits_->passed(segment.size());
    out_.put(segment);
}

template <typename encoding, bool own_rules>
void segment_converter<encoding, own_rules>::write_rewritten(std::string_view segment,
                                                             const rewritten_segment& rewritten) {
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
    if (!append_pending(begin, end, stop)) return nullptr;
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
        write_passed(segment);
        return;
    }
    const auto ending =
        own_endings_[last_line ? own_marks_->line_end_ending() : (*own_marks_)[mark].ending];
    const auto rewritten = rewrite_ending(*rules_, segment, mark_size, ending);
    write_rewritten(segment, rewritten);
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
