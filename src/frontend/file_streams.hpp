// The converter's source and writer over the C library's streams, so that a platform's own
// text mode applies below the converter.
#pragma once

#include <cstdio>

#include "converter/byte_io.hpp"

namespace porope {

// Removes every carriage return from the size bytes at data; returns how many bytes are left.
// Windows' text mode drops only those before a line feed, and the rest must go too.
std::size_t drop_carriage_returns(char* data, std::size_t size);

class file_source final : public byte_source {
  public:
    explicit file_source(std::FILE* stream);
    std::size_t read(char* data, std::size_t size) override;
    bool failed() const override { return failed_; }
    bool holds_all_input() const override { return regular_file_; }

  private:
    std::FILE* stream_;
    bool regular_file_;
    bool failed_ = false;
};

class file_writer final : public byte_writer {
  public:
    explicit file_writer(std::FILE* stream) : stream_(stream) {}
    bool write(const char* data, std::size_t size) override;

  private:
    std::FILE* stream_;
};

}  // namespace porope
