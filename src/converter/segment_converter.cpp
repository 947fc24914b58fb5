#include "converter/segment_converter.hpp"

#include <array>
#include <cstring>

#include "converter/dialect_tables.hpp"

namespace porope {
namespace {

// Second bytes of the terminators; the first byte is always terminator_lead.
constexpr std::array<bool, 256> is_terminator_tail = [] {
    std::array<bool, 256> tails{};
    for (auto t : terminators) tails[static_cast<unsigned char>(t[1])] = true;
    return tails;
}();

bool is_tail(char byte) {
    return is_terminator_tail[static_cast<unsigned char>(byte)];
}

// The end of the first terminator in [begin, end), or nullptr. previous is the byte that
// stands before begin in the segment (0 when the segment starts at begin).
const char* find_terminator_end(const char* begin, const char* end, char previous) {
    if (begin == end) return nullptr;
    if (previous == terminator_lead && is_tail(*begin)) return begin + 1;
    const char* at = begin;
    while (const void* lead =
               std::memchr(at, terminator_lead, static_cast<std::size_t>(end - at))) {
        at = static_cast<const char*>(lead) + 1;
        if (at == end) return nullptr;
        if (is_tail(*at)) return at + 1;
    }
    return nullptr;
}

}  // namespace

segment_converter::segment_converter(std::string_view ending, std::span<char> segment_buffer,
                                     output_buffer& out)
    : ending_(ending), segment_(segment_buffer), out_(out) {}

bool segment_converter::feed(const char* data, std::size_t size) {
    // A byte 00 is dropped, so it only splits the block into pieces; a terminator may span it.
    const char* end = data + size;
    while (data < end && !stopped()) {
        const void* zero = std::memchr(data, 0, static_cast<std::size_t>(end - data));
        const char* piece_end = zero != nullptr ? static_cast<const char*>(zero) : end;
        feed_piece(data, piece_end);
        data = piece_end + (zero != nullptr ? 1 : 0);
    }
    return !stopped();
}

void segment_converter::finish() {
    if (!stopped()) out_.put(segment_.data(), pending_);
    pending_ = 0;
}

void segment_converter::feed_piece(const char* begin, const char* end) {
    if (pending_ > 0) begin = continue_pending(begin, end);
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

stream_end convert_stream(byte_source& source, byte_writer& writer, std::string_view ending,
                          const conversion_buffers& buffers) {
    output_buffer out(buffers.output, writer);
    segment_converter converter(ending, buffers.segment, out);
    // Writing after every block keeps the filter as prompt as the input it is given.
    for (;;) {
        const auto size = source.read(buffers.input.data(), buffers.input.size());
        if (size == 0) break;
        if (!converter.feed(buffers.input.data(), size) || !out.flush()) break;
    }
    converter.finish();
    if (!out.flush()) return stream_end::write_failed;
    if (converter.too_long()) return stream_end::too_long;
    if (source.failed()) return stream_end::read_failed;
    return stream_end::normal;
}

}  // namespace porope
