// The converter's only contact with the outside: a source it reads blocks from, a writer it
// hands blocks to, and the output buffer between the converter and the writer.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "porope/porope.hpp"

namespace porope {

class byte_source {
  public:
    virtual ~byte_source() = default;
    // Fills at most size bytes and returns how many; 0 at the end of the input or on failure.
    virtual std::size_t read(char* data, std::size_t size) = 0;
    virtual bool failed() const = 0;
    // True of an input whose bytes are all at hand, such as a regular file: a read that fills
    // the block says nothing about whether a producer waits for an answer.
    virtual bool holds_all_input() const { return false; }
};

class byte_writer {
  public:
    virtual ~byte_writer() = default;
    // Writes all size bytes, or returns false.
    virtual bool write(const char* data, std::size_t size) = 0;
};

// Collects small pieces into large writes, or, over an output_memory, is the caller's memory
// itself, grown as the text needs. After the first failed write it drops everything, so the
// caller can check failed() once per block instead of after every piece.
class output_buffer {
  public:
    // flush_whole_units writes multiples of write_unit bytes.
    output_buffer(std::span<char> storage, byte_writer& writer, std::size_t write_unit = 1)
        : storage_(storage), write_unit_(write_unit), writer_(&writer) {}
    // Writes into memory from its first byte on; flushing writes nothing, the bytes are in place.
    explicit output_buffer(output_memory& memory) : memory_(&memory) {}

    void put(const char* data, std::size_t size) {
        if (size == 0) return;  // an empty view may hold no pointer, which memcpy must not get
        if (size <= storage_.size() - end_) {
            std::memcpy(storage_.data() + end_, data, size);
            end_ += size;
        } else {
            put_large(data, size);
        }
    }
    void put(std::string_view text) { put(text.data(), text.size()); }

    // Writes everything collected.
    bool flush();
    // Writes what ends on the output's last multiple of the write unit (counted from the first
    // byte this buffer wrote); the rest, less than a unit, waits for the next write. It moves to
    // the front only when the room left behind it runs short, or when it does not lie a whole
    // number of units into the storage: every write then starts where the storage starts, or
    // whole units past it.
    bool flush_whole_units();
    bool failed() const { return failed_; }

    // Direct access for a writer that copies in place: the free space, then how far it is used.
    char* free_begin() { return storage_.data() + end_; }
    char* free_end() { return storage_.data() + storage_.size(); }
    void commit(const char* end) { end_ = static_cast<std::size_t>(end - storage_.data()); }
    std::size_t capacity() const { return storage_.size(); }

    // Over memory: whether the storage grows, and makes sure at least size bytes are free.
    bool grows() const { return memory_ != nullptr; }
    void reserve(std::size_t size);
    // Commits the bytes up to written_end, keeps [written_end, kept_end), which a writer in
    // place has stored but not finished, and makes room behind them: at least room bytes, or
    // the emptied buffer. Returns where the kept bytes now start.
    char* make_room(const char* written_end, const char* kept_end, std::size_t room);
    // Writes from now on into memory's first byte on.
    void attach(output_memory& memory) {
        memory_ = &memory;
        storage_ = {};
        end_ = 0;
    }
    // How many bytes are in the memory; the buffer then holds no memory until the next attach.
    std::size_t take_size();

  private:
    void put_large(const char* data, std::size_t size);
    void write_out(const char* data, std::size_t size);
    void grow(std::size_t kept, std::size_t size);

    std::span<char> storage_;
    std::size_t begin_ = 0;  // the collected bytes are storage_[begin_, end_)
    std::size_t end_ = 0;
    std::size_t write_unit_ = 1;
    std::size_t written_in_unit_ = 0;  // how far the next write starts into a unit of the output
    byte_writer* writer_ = nullptr;
    output_memory* memory_ = nullptr;
    bool failed_ = false;
};

}  // namespace porope
