// A temporary FILE* whose bytes can be read back, for code that writes to a stream.
#pragma once

#include <cstdio>
#include <string>

namespace porope::test {

class captured_file {
  public:
    captured_file() : stream_(std::tmpfile()) {}
    ~captured_file() { std::fclose(stream_); }
    captured_file(const captured_file&) = delete;
    captured_file& operator=(const captured_file&) = delete;

    std::FILE* get() const { return stream_; }
    std::string text() const {
        std::fflush(stream_);
        std::rewind(stream_);
        std::string bytes;
        char block[4096];
        while (const auto got = std::fread(block, 1, sizeof block, stream_))
            bytes.append(block, got);
        return bytes;
    }

  private:
    std::FILE* stream_;
};

}  // namespace porope::test
