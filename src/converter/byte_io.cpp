#include "converter/byte_io.hpp"

#include <algorithm>

namespace porope {

bool output_buffer::flush() {
    if (end_ > begin_) write_out(storage_.data() + begin_, end_ - begin_);
    begin_ = 0;
    end_ = 0;
    return !failed_;
}

bool output_buffer::flush_whole_units() {
    const std::size_t collected = end_ - begin_;
    const std::size_t rest = (written_in_unit_ + collected) % write_unit_;
    if (rest < collected) {
        write_out(storage_.data() + begin_, collected - rest);
        begin_ = end_ - rest;
    }
    // Moving the rest after every block would copy half a unit a block on average; it moves
    // when what is left behind it might not hold the next block's text, the text of a block
    // growing to at most twice its size.
    const std::size_t room = std::min(storage_.size() / 2, 2 * write_unit_);
    if (storage_.size() - end_ < room) {
        const std::size_t kept = end_ - begin_;
        std::memmove(storage_.data(), storage_.data() + begin_, kept);
        begin_ = 0;
        end_ = kept;
    }
    return !failed_;
}

void output_buffer::put_large(const char* data, std::size_t size) {
    flush();
    if (size >= storage_.size()) {
        write_out(data, size);
        return;
    }
    std::memcpy(storage_.data(), data, size);
    end_ = size;
}

void output_buffer::write_out(const char* data, std::size_t size) {
    if (!failed_ && !writer_.write(data, size)) failed_ = true;
    written_in_unit_ = (written_in_unit_ + size) % write_unit_;
}

}  // namespace porope
