// Driving the converter from memory: a source that hands out its bytes in chosen chunk sizes,
// and a writer that collects what it is given or fails on purpose.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "converter/segment_converter.hpp"
#include "converter/tables/dialect_tables.hpp"

namespace porope::test {

class memory_source final : public byte_source {
  public:
    // chunks: the sizes of successive reads, repeated; empty means as much as fits.
    memory_source(std::string_view data, std::vector<std::size_t> chunks = {})
        : data_(data), chunks_(std::move(chunks)) {}

    std::size_t read(char* out, std::size_t size) override {
        std::size_t want = size;
        if (!chunks_.empty()) want = std::min(want, chunks_[next_++ % chunks_.size()]);
        want = std::min(want, data_.size() - at_);
        std::copy_n(data_.data() + at_, want, out);
        at_ += want;
        return want;
    }
    bool failed() const override { return false; }
    // As a file does: full reads leave the last part block of the output waiting.
    bool holds_all_input() const override { return true; }
    std::size_t consumed() const { return at_; }

  private:
    std::string_view data_;
    std::vector<std::size_t> chunks_;
    std::size_t next_ = 0;
    std::size_t at_ = 0;
};

class string_writer final : public byte_writer {
  public:
    // Accepts this many bytes, then fails.
    explicit string_writer(std::size_t capacity = std::string::npos) : capacity_(capacity) {}

    bool write(const char* data, std::size_t size) override {
        if (size > capacity_ - text.size()) return false;
        text.append(data, size);
        write_sizes.push_back(size);
        return true;
    }
    std::string text;
    std::vector<std::size_t> write_sizes;  // of the writes that succeeded, in order

  private:
    std::size_t capacity_;
};

struct conversion {
    std::string output;
    stream_end end;
};

// Converts input written in encoding, with an ending written in it too, with the given read
// sizes and I/O block size (out_block, when given, for the output buffer alone).
inline conversion convert_with_ending(text_encoding encoding, std::string_view input,
                                      std::string_view ending, std::vector<std::size_t> chunks,
                                      std::size_t block = 65536, std::size_t out_block = 0) {
    std::vector<char> segment(segment_buffer_size(encoding)), in(block),
        out(out_block ? out_block : block);
    memory_source source(input, std::move(chunks));
    string_writer writer;
    const auto end = convert_stream(source, writer, encoding, ending, {segment, in, out});
    return {writer.text, end};
}

// The same with an ending of the table.
inline conversion convert(text_encoding encoding, std::string_view input, int ending_choice = 0,
                          int ending_form = 1, std::vector<std::size_t> chunks = {},
                          std::size_t block = 65536, std::size_t out_block = 0) {
    return convert_with_ending(encoding, input,
                               current_ending(encoding, ending_choice, ending_form),
                               std::move(chunks), block, out_block);
}

// The same for Shift_JIS text.
inline conversion convert(std::string_view input, int ending_choice = 0, int ending_form = 1,
                          std::vector<std::size_t> chunks = {}, std::size_t block = 65536,
                          std::size_t out_block = 0) {
    return convert(text_encoding::shift_jis, input, ending_choice, ending_form, std::move(chunks),
                   block, out_block);
}

}  // namespace porope::test
