// Cutting the input into segments at the terminators and writing each one, rewritten unless it
// passes unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "converter/built_in_rule_table.hpp"
#include "converter/byte_io.hpp"
#include "converter/edit_recorder.hpp"
#include "converter/ending_rewriter.hpp"
#include "converter/kernels/copy_forms.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/own_marks.hpp"
#include "converter/rule_table.hpp"
#include "converter/text_encodings.hpp"

namespace porope {

// Room for the unfinished segment: the most bytes a segment within the read limit can hold.
constexpr std::size_t segment_buffer_size(text_encoding encoding) {
    return encoding == text_encoding::utf8 ? utf8_text::segment_buffer_size
                                           : shift_jis_text::segment_buffer_size;
}

// The output buffer that lets the converter copy segments in place, unless it grows.
constexpr std::size_t in_place_output_minimum(text_encoding encoding) {
    return 2 * segment_buffer_size(encoding);
}

// What the converter puts in front of each mark and strips there: the rows, the ending, the
// endings of single marks, and a style's own marks. The views must outlive the converter.
template <typename encoding>
struct segment_style {
    const rule_table<encoding>* rules = &built_in_table<encoding>;
    std::string_view ending;  // in front of every mark without one of its own
    // With the built-in marks: the ending of each, in the order of the marks' table, where one
    // differs from ending.
    std::array<std::optional<std::string_view>, encoding::marks.size()> mark_endings{};
    // A style's own marks in place of the built-in ones, and the endings their slots name.
    const own_marks* marks = nullptr;
    std::array<std::string_view, own_marks::most_endings> own_endings{};
};

// Whether a converter with the built-in rows and one ending for every mark serves style.
template <typename encoding>
bool takes_built_in_rows(const segment_style<encoding>& style) {
    for (const auto& ending : style.mark_endings) {
        if (ending) return false;
    }
    return style.rules == &built_in_table<encoding> && style.marks == nullptr;
}

// Converts a stream handed over in blocks of any size. Block boundaries and dropped 00 bytes
// change nothing: the output is that of reading one byte at a time. The only state carried from
// one block to the next is the unfinished segment. With own_rules it takes a style's rows,
// marks and endings of single marks; without, the built-in rows and one ending, which the copy
// loop then reads as constants.
template <typename encoding, bool own_rules = false>
class segment_converter {
  public:
    // Each ending as the copy loop stores it, and which one goes with a mark's last byte.
    struct padded_endings {
        std::array<std::uint8_t, 256> slot_by_tail{};
        std::array<std::array<char, encoding::longest_ending>, encoding::marks.size()> text{};
        std::array<std::size_t, encoding::marks.size()> size{};
    };

    // segment_buffer holds the unfinished segment: at least encoding::segment_buffer_size bytes.
    // edits, if given, is told every segment written; the segments are then all written one by
    // one, never copied in place. scan finds the marks: the processor's fastest, unless a test
    // holds another to its results; the copy loop runs in the form that goes with it.
    segment_converter(const segment_style<encoding>& style, std::span<char> segment_buffer,
                      output_buffer& out, edit_recorder* edits = nullptr,
                      terminator_scan scan = encoding::fastest_scan());
    // The built-in rows and marks, and ending in front of every mark.
    template <bool built_in = !own_rules, std::enable_if_t<built_in, int> = 0>
    segment_converter(std::string_view ending, std::span<char> segment_buffer, output_buffer& out,
                      edit_recorder* edits = nullptr,
                      terminator_scan scan = encoding::fastest_scan())
        : segment_converter(segment_style<encoding>{.ending = ending}, segment_buffer, out, edits,
                            scan) {}

    // Drops the block's 00 bytes in place, then converts it. Returns false once nothing more
    // may be fed: a segment outgrew the read limit (it is dropped, unwritten) or a write failed.
    bool feed(char* data, std::size_t size);
    // The same for a block that must stay as it is: the pieces between its 00 bytes are
    // converted where they lie.
    bool feed(std::string_view block);
    // The end of the input: the unfinished segment is written unchanged, if within the limit.
    void finish();

    bool too_long() const { return too_long_; }

  private:
    void feed_piece(const char* begin, const char* end);
    const char* continue_pending(const char* begin, const char* end);
    bool append_pending(const char* begin, const char* end, const char* stop);
    const char* copy_segments(const char* begin, const char* end, const char*& scanned);

  public:
    // The converter's side of the copy loop (copy_loop.hpp), which every form of the loop
    // shares.

    // What the copy loop keeps in registers: locals, as stores through char* could alias any
    // member.
    struct copy_state {
        const char* segment;     // the start of the unfinished segment
        const char* at;          // the block to store next
        const char* blocks_end;  // the loop stores the blocks that start before it
        char* out;               // where segment goes
        char* store_limit;
        const char* ending;
        std::size_t ending_size;
        const rule_table<encoding>* rules;
        const padded_endings* per_mark;  // the endings by mark, when they differ
    };
    [[gnu::always_inline]] inline copy_state start_copy(const char* begin, const char* end);
    [[gnu::always_inline]] inline const char* finish_copy(const copy_state& state,
                                                          const char*& scanned);
    // Whether the segments that end before chunk_end, count of them at most, all fit, and the
    // output has room for them.
    [[gnu::always_inline]] inline bool chunk_fits(const copy_state& state, const char* chunk_end,
                                                  std::size_t count) const;
    // The segments before out stay written, the one that outgrew the limit is dropped; returns
    // nullptr.
    const char* stop_too_long(char* out);
    // Writes the segments before out and keeps the unfinished one's bytes stored up to store;
    // false on a stop.
    bool flush_written(char*& out, char*& store, char*& store_limit);
    // Inline in the copy loop (segment_converter_inline.hpp), which keeps the ending's pointer and
    // size in registers; with chain_inline, so is the strip of a chain of old endings.
    template <bool chain_inline = false>
    [[gnu::always_inline]] inline char* rewrite_in_place(char* out, const char* segment,
                                                         const char* stop, const char* ending,
                                                         std::size_t ending_size,
                                                         const rule_table<encoding>& rules,
                                                         const padded_endings* per_mark);
    // The rows the copy loop strips with: the built-in ones as a constant, or the style's.
    [[gnu::always_inline]] static const rule_table<encoding>& rules_of(const copy_state& state) {
        if constexpr (own_rules) {
            return *state.rules;
        } else {
            return built_in_table<encoding>;
        }
    }

  private:
    char* limit_of_stores(char* from);
    void keep_pending(const char* begin, const char* end);
    bool unfinished_may_fit();
    // The segment buffer now holds size bytes of a new unfinished segment, none of them counted.
    void hold(std::size_t size) {
        pending_ = size;
        counted_bytes_ = 0;
        counted_ = 0;
    }
    void write_segment(std::string_view segment);
    void write_passed(std::string_view segment);
    void write_rewritten(std::string_view segment, const rewritten_segment& rewritten);
    // A style's own marks: the segments of a piece, and the unfinished one's end.
    void feed_own_marks(const char* begin, const char* end);
    const char* continue_own_pending(const char* begin, const char* end);
    void write_own_segment(std::string_view segment, std::size_t mark);
    void finish_own_marks();
    std::string_view ending_of_mark(const char* stop) const;
    bool stopped() const { return too_long_ || out_.failed(); }

    std::string_view ending_;
    std::array<char, encoding::longest_ending> padded_ending_{};
    const rule_table<encoding>* rules_;
    // The endings of the built-in marks, where they differ: by the last byte of the mark.
    padded_endings mark_endings_{};
    bool per_mark_ = false;
    std::size_t widest_ending_ = 0;
    const own_marks* own_marks_;
    std::array<std::string_view, own_marks::most_endings> own_endings_;
    terminator_scan scan_;
    // The copy loop's form that goes with the scan.
    copy_loop_function<encoding, own_rules> copy_loop_;
    // The output has room for a whole segment, or grows, and the ending is no longer than an
    // ending of the user's own can be.
    bool copy_in_place_;
    std::span<char> segment_;
    std::size_t pending_ = 0;  // bytes of the unfinished segment held in segment_
    // Its first counted_bytes_ bytes take counted_ bytes in Shift_JIS.
    std::size_t counted_bytes_ = 0;
    std::size_t counted_ = 0;
    output_buffer& out_;
    edit_recorder* edits_;
    bool too_long_ = false;
};

enum class stream_end { normal, too_long, read_failed, write_failed };

struct conversion_buffers {
    std::span<char> segment;  // segment_buffer_size(encoding) bytes
    std::span<char> input;    // one read block
    std::span<char> output;   // collects the writes of a block
};

// Reads source to its end and writes the converted text to writer. ending is written in the
// encoding of the text.
stream_end convert_stream(byte_source& source, byte_writer& writer, text_encoding encoding,
                          std::string_view ending, const conversion_buffers& buffers);
// The same with the settings' ending and style; throws what ending_text throws for settings
// the encoding cannot write, and a style's bad_style.
stream_end convert_stream(byte_source& source, byte_writer& writer,
                          const conversion_settings& settings, const conversion_buffers& buffers);

}  // namespace porope
