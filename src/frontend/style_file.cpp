#include "frontend/style_file.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include <sys/stat.h>

namespace porope {
namespace {

// What a style may hold, and one byte more.
constexpr std::size_t most_read = std::size_t{256} * 1024 + 1;

bool is_directory(std::FILE* stream) {
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode);
}

class open_file {
  public:
    explicit open_file(const std::string& name) : stream_(std::fopen(name.c_str(), "rb")) {}
    open_file(const open_file&) = delete;
    open_file& operator=(const open_file&) = delete;
    ~open_file() {
        if (stream_ != nullptr) std::fclose(stream_);
    }
    std::FILE* get() const { return stream_; }

  private:
    std::FILE* stream_;
};

}  // namespace

// Binary mode, as the parser itself takes CR LF for a line end and a CR elsewhere for a fault:
// a file gives the same style on every system.
std::optional<std::string> read_style_file(const std::string& name) {
    const open_file file(name);
    if (file.get() == nullptr || is_directory(file.get())) return std::nullopt;
    std::string text;
    char block[8192];
    while (text.size() < most_read) {
        const std::size_t wanted = std::min(sizeof block, most_read - text.size());
        const std::size_t got = std::fread(block, 1, wanted, file.get());
        text.append(block, got);
        if (got < wanted) break;
    }
    if (std::ferror(file.get()) != 0) return std::nullopt;
    return text;
}

}  // namespace porope
