#include "converter/byte_io.hpp"

namespace porope {

bool output_buffer::flush() {
    if (used_ > 0) write_out(storage_.data(), used_);
    used_ = 0;
    return !failed_;
}

bool output_buffer::flush_whole_units() {
    const std::size_t rest = (written_in_unit_ + used_) % write_unit_;
    if (rest < used_) {
        const std::size_t whole = used_ - rest;
        write_out(storage_.data(), whole);
        std::memmove(storage_.data(), storage_.data() + whole, rest);
        used_ = rest;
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
    used_ = size;
}

void output_buffer::write_out(const char* data, std::size_t size) {
    if (!failed_ && !writer_.write(data, size)) failed_ = true;
    written_in_unit_ = (written_in_unit_ + size) % write_unit_;
}

}  // namespace porope
