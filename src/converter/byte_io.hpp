// The converter's only contact with the outside: a source it reads blocks from, a writer it
// hands blocks to, and the output buffer between the converter and the writer.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace porope {

class byte_source {
  public:
    virtual ~byte_source() = default;
    // Fills at most size bytes and returns how many; 0 at the end of the input or on failure.
    virtual std::size_t read(char* data, std::size_t size) = 0;
    virtual bool failed() const = 0;
};

class byte_writer {
  public:
    virtual ~byte_writer() = default;
    // Writes all size bytes, or returns false.
    virtual bool write(const char* data, std::size_t size) = 0;
};

// Collects small pieces into large writes. After the first failed write it drops everything,
// so the caller can check failed() once per block instead of after every piece.
class output_buffer {
  public:
    // flush_whole_units writes multiples of write_unit bytes.
    output_buffer(std::span<char> storage, byte_writer& writer, std::size_t write_unit = 1)
        : storage_(storage), write_unit_(write_unit), writer_(writer) {}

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
    // the front only when the room left behind it runs short.
    bool flush_whole_units();
    bool failed() const { return failed_; }

    // Direct access for a writer that copies in place: the free space, then how far it is used.
    char* free_begin() { return storage_.data() + end_; }
    char* free_end() { return storage_.data() + storage_.size(); }
    void commit(const char* end) { end_ = static_cast<std::size_t>(end - storage_.data()); }
    std::size_t capacity() const { return storage_.size(); }

  private:
    void put_large(const char* data, std::size_t size);
    void write_out(const char* data, std::size_t size);

    std::span<char> storage_;
    std::size_t begin_ = 0;  // the collected bytes are storage_[begin_, end_)
    std::size_t end_ = 0;
    std::size_t write_unit_;
    std::size_t written_in_unit_ = 0;  // how far the next write starts into a unit of the output
    byte_writer& writer_;
    bool failed_ = false;
};

}  // namespace porope
