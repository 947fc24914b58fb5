#include "converter/segment_converter.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "converter/dialect_tables.hpp"
#include "converter/terminator_scan.hpp"

namespace porope {
namespace {

bool is_tail(char byte) {
    return is_terminator_tail[static_cast<unsigned char>(byte)];
}

// The end of the first terminator in [begin, end), or nullptr. previous is the byte that
// stands before begin in the segment (0 when the segment starts at begin).
const char* find_terminator_end(const char* begin, const char* end, char previous) {
    if (begin == end) return nullptr;
    if (previous == terminator_lead && is_tail(*begin)) return begin + 1;
    const char* at = begin;
    while (const void* lead = std::memchr(at, static_cast<unsigned char>(terminator_lead),
                                          static_cast<std::size_t>(end - at))) {
        at = static_cast<const char*>(lead) + 1;
        if (at == end) return nullptr;
        if (is_tail(*at)) return at + 1;
    }
    return nullptr;
}

// The slack below counts on endings of the table's size; a longer one takes the general path.
constexpr std::size_t in_place_longest_ending = 6;
// Room the copy loop keeps free behind its stores: a scan block and the byte after it, the growth
// of the segments that end in it (one rewritten per 4 bytes, and the one begun before), the store
// that follows the last one and the padding of the ending.
constexpr std::size_t store_slack = 4 * scan_width;
static_assert(store_slack >=
              scan_width + 1 + in_place_longest_ending * (scan_width / 4 + 1) + scan_width + 8);
constexpr std::size_t in_place_minimum = 2 * segment_buffer_size;
// Blocks scanned in one go: their masks stay in two cache lines.
constexpr std::size_t chunk_blocks = 16;

// Drops the 00 bytes of a block in place and returns the new size, so that the converter sees
// one piece instead of one per 00. Text without 00 costs one fast search.
std::size_t remove_zeros(char* data, std::size_t size) {
    char* zero = static_cast<char*>(std::memchr(data, 0, size));
    if (zero == nullptr) return size;
    char* out = zero;
    for (const char* at = zero; at != data + size; ++at) {
        *out = *at;
        out += *at != 0 ? 1 : 0;
    }
    return static_cast<std::size_t>(out - data);
}

}  // namespace

segment_converter::segment_converter(std::string_view ending, std::span<char> segment_buffer,
                                     output_buffer& out)
    : ending_(ending),
      copy_in_place_(out.capacity() >= in_place_minimum &&
                     ending.size() <= in_place_longest_ending),
      scan_(fastest_terminator_scan()),
      segment_(segment_buffer),
      out_(out) {
    std::memcpy(padded_ending_.data(), ending_.data(),
                std::min(ending_.size(), padded_ending_.size()));
}

bool segment_converter::feed(char* data, std::size_t size) {
    // With its 00 bytes gone the block is one piece; a terminator may have spanned a 00.
    size = remove_zeros(data, size);
    if (!stopped()) feed_piece(data, data + size);
    return !stopped();
}

void segment_converter::finish() {
    if (!stopped()) out_.put(segment_.data(), pending_);
    pending_ = 0;
}

void segment_converter::feed_piece(const char* begin, const char* end) {
    if (pending_ > 0) begin = continue_pending(begin, end);
    if (begin != nullptr && copy_in_place_) begin = copy_segments(begin, end);
    while (begin != nullptr && begin < end) {
        const char* stop = find_terminator_end(begin, end, '\0');
        if (stop == nullptr) {
            keep_pending(begin, end);
            return;
        }
        if (static_cast<std::size_t>(stop - begin) > longest_segment) {
            too_long_ = true;
            return;
        }
        write_segment({begin, static_cast<std::size_t>(stop - begin)});
        begin = stop;
    }
}

// Appends to the unfinished segment up to its terminator; returns where the next segment
// starts, or nullptr when the piece is used up or the segment grew too long.
const char* segment_converter::continue_pending(const char* begin, const char* end) {
    const char* stop = find_terminator_end(begin, end, segment_[pending_ - 1]);
    const char* taken_end = stop != nullptr ? stop : end;
    const auto taken = static_cast<std::size_t>(taken_end - begin);
    if (taken > longest_segment - pending_) {
        too_long_ = true;
        return nullptr;
    }
    std::memcpy(segment_.data() + pending_, begin, taken);
    pending_ += taken;
    if (stop == nullptr) {
        if (pending_ == longest_segment) too_long_ = true;
        return nullptr;
    }
    write_segment({segment_.data(), pending_});
    pending_ = 0;
    return stop;
}

// The bulk of the text: every scanned block is stored straight into the output, where it stays
// as long as no terminator ends the segment, so most bytes are loaded and stored once. A found
// segment is rewritten where it lies and the scan goes on right after its terminator. Returns
// the start of the segment that the block's last bytes leave unfinished, or nullptr on a stop.
const char* segment_converter::copy_segments(const char* begin, const char* end) {
    const char* segment = begin;
    const char* at = begin;
    char* out = out_.free_begin();  // where segment goes
    // Kept in locals: stores through char* could alias any member.
    char* const store_limit = out_.free_end() - store_slack;
    const terminator_scan scan = scan_;
    std::uint64_t masks[chunk_blocks];
    // A segment found in a scanned block is followed by a full store from its terminator on,
    // so the loop keeps that much input in reach.
    constexpr std::size_t reach = 2 * scan_width + 1;
    while (static_cast<std::size_t>(end - at) > reach) {
        const auto blocks = std::min(
            chunk_blocks, (static_cast<std::size_t>(end - at) - reach - 1) / scan_width + 1);
        scan(at, blocks, masks);
        for (std::size_t k = 0; k < blocks; ++k, at += scan_width) {
            // at may stand one byte before segment, on the second byte of a terminator.
            char* store = out + (at - segment);
            if (store > store_limit) {
                if (at - segment > static_cast<std::ptrdiff_t>(longest_segment)) {
                    too_long_ = true;
                    return nullptr;
                }
                if (!flush_written(out, store)) return nullptr;
            }
            std::memcpy(store, at, scan_width);
            // Terminators do not overlap, so every bit stays valid whatever segments come before.
            for (std::uint64_t starts = masks[k]; starts != 0; starts &= starts - 1) {
                const char* stop = at + std::countr_zero(starts) + 2;
                if (static_cast<std::size_t>(stop - segment) > longest_segment) {
                    too_long_ = true;
                    return nullptr;
                }
                out = rewrite_in_place(out, segment, stop);
                segment = stop;
                std::memcpy(out, segment, scan_width);
            }
        }
    }
    out_.commit(out);
    return segment;
}

// Writes the segments before out, then moves what is stored of the unfinished one, up to store,
// to the front of the emptied buffer.
bool segment_converter::flush_written(char*& out, char*& store) {
    char* const written_end = std::min(out, store);
    out_.commit(written_end);
    if (!out_.flush()) return false;
    char* const front = out_.free_begin();
    const char* const stored_end = std::max(out, store);
    std::memmove(front, written_end, static_cast<std::size_t>(stored_end - written_end));
    out = front + (out - written_end);
    store = front + (store - written_end);
    return true;
}

// out holds the segment's bytes but perhaps its very last one; returns the end of the result.
char* segment_converter::rewrite_in_place(char* out, const char* segment, const char* stop) {
    const auto size = static_cast<std::size_t>(stop - segment);
    if (size <= 3) {
        std::memcpy(out + size - 2, stop - 2, 2);
        return out + size;
    }
    const auto stripped = strip_old_endings({segment, size - 2});
    char* at = out + stripped.kept_size;
    if (!stripped.replacement.empty()) {
        std::memcpy(at, stripped.replacement.data(), stripped.replacement.size());
        at += stripped.replacement.size();
    }
    std::memcpy(at, padded_ending_.data(), padded_ending_.size());
    at += ending_.size();
    std::memcpy(at, stop - 2, 2);
    return at + 2;
}

void segment_converter::keep_pending(const char* begin, const char* end) {
    const auto size = static_cast<std::size_t>(end - begin);
    if (size >= longest_segment) {
        too_long_ = true;
        return;
    }
    std::memcpy(segment_.data(), begin, size);
    pending_ = size;
}

void segment_converter::write_segment(std::string_view segment) {
    if (segment.size() <= 3) {
        out_.put(segment);
        return;
    }
    const auto rewritten = rewrite_ending(segment, ending_);
    out_.put(rewritten.kept);
    out_.put(rewritten.replacement);
    out_.put(rewritten.ending);
    out_.put(rewritten.terminator);
}

namespace {

// A read that filled the block says the input has more at hand, such as a file: the part block
// at the end of the output waits for the next one, so that the output goes out in whole blocks
// at offsets of whole blocks, as a plain copy writes it. A file system that caches a file in
// pieces of the writes' size and alignment (Linux's ext4 does) then costs what it costs the copy.
// A shorter read may be all there is for a while, a line from a pipe or a terminal, and goes out
// at once to keep the filter as prompt as its input.
bool flush_block(output_buffer& out, bool block_was_full) {
    return block_was_full ? out.flush_whole_units() : out.flush();
}

}  // namespace

stream_end convert_stream(byte_source& source, byte_writer& writer, std::string_view ending,
                          const conversion_buffers& buffers) {
    output_buffer out(buffers.output, writer, buffers.input.size());
    segment_converter converter(ending, buffers.segment, out);
    for (;;) {
        const auto size = source.read(buffers.input.data(), buffers.input.size());
        if (size == 0) break;
        if (!converter.feed(buffers.input.data(), size)) break;
        if (!flush_block(out, size == buffers.input.size())) break;
    }
    converter.finish();
    if (!out.flush()) return stream_end::write_failed;
    if (converter.too_long()) return stream_end::too_long;
    if (source.failed()) return stream_end::read_failed;
    return stream_end::normal;
}

}  // namespace porope
