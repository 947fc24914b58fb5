#include "converter/byte_io.hpp"

#include <algorithm>

namespace porope {
namespace {

// Moves size bytes from from to the lower address to, 64 bytes at a time: a loop the compiler
// gives its widest vector stores, which copies a part block in a sixth of the instructions of
// the library's move. A chunk is read before it is stored, and lies at least its own length
// ahead of its destination, so the chunks before it have not been overwritten.
void move_down(char* to, const char* from, std::size_t size) {
    constexpr std::size_t chunk = 64;
    if (static_cast<std::size_t>(from - to) < chunk) {
        std::memmove(to, from, size);
        return;
    }
    std::size_t at = 0;
    for (; size - at >= chunk; at += chunk) std::memcpy(to + at, from + at, chunk);
    std::memmove(to + at, from + at, size - at);
}

}  // namespace

bool output_buffer::flush() {
    if (grows()) return true;
    if (end_ > begin_) write_out(storage_.data() + begin_, end_ - begin_);
    begin_ = 0;
    end_ = 0;
    return !failed_;
}

bool output_buffer::flush_whole_units() {
    if (grows()) return true;
    const std::size_t collected = end_ - begin_;
    const std::size_t rest = (written_in_unit_ + collected) % write_unit_;
    if (rest < collected) {
        write_out(storage_.data() + begin_, collected - rest);
        begin_ = end_ - rest;
    }
    // Moving the rest after every block would copy half a unit a block on average; it moves
    // when what is left behind it might not hold the next block's text, the text of a block
    // growing to at most twice its size. It moves too when it does not start a whole number of
    // units into the storage, as after a flush of everything: the next write starts with it,
    // and a storage that starts on a page boundary then has every write start on one.
    const std::size_t room = std::min(storage_.size() / 2, 2 * write_unit_);
    if (storage_.size() - end_ < room || begin_ % write_unit_ != 0) {
        const std::size_t kept = end_ - begin_;
        move_down(storage_.data(), storage_.data() + begin_, kept);
        begin_ = 0;
        end_ = kept;
    }
    return !failed_;
}

void output_buffer::reserve(std::size_t size) {
    if (grows() && storage_.size() - end_ < size) grow(end_, end_ + size);
}

char* output_buffer::make_room(const char* written_end, const char* kept_end, std::size_t room) {
    commit(written_end);
    const auto kept = static_cast<std::size_t>(kept_end - written_end);
    if (grows()) {
        const std::size_t used = end_ + kept;
        if (storage_.size() - used < room) grow(used, used + room);
        return storage_.data() + end_;
    }
    flush();
    std::memmove(storage_.data(), written_end, kept);
    return storage_.data();
}

std::size_t output_buffer::take_size() {
    const std::size_t size = end_;
    storage_ = {};
    end_ = 0;
    return size;
}

// Asks for no more than is needed: memory that is made ready as it is asked for, such as a
// string's, is then written while it is still in the cache.
void output_buffer::grow(std::size_t kept, std::size_t size) {
    const auto block = memory_->grow(kept, size);
    storage_ = {block.data, block.size};
}

void output_buffer::put_large(const char* data, std::size_t size) {
    if (grows()) {
        grow(end_, end_ + size);
        std::memcpy(storage_.data() + end_, data, size);
        end_ += size;
        return;
    }
    flush();
    if (size >= storage_.size()) {
        write_out(data, size);
        return;
    }
    std::memcpy(storage_.data(), data, size);
    end_ = size;
}

void output_buffer::write_out(const char* data, std::size_t size) {
    if (!failed_ && !writer_->write(data, size)) failed_ = true;
    written_in_unit_ = (written_in_unit_ + size) % write_unit_;
}

}  // namespace porope
