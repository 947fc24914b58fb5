// The cost of a filter that looks at no byte: standard input to standard output in blocks of
// the size porope uses, with the same system calls.
#include <cerrno>
#include <memory>

#include <unistd.h>

#include "frontend/run.hpp"

namespace {

bool write_all(const char* data, std::size_t size) {
    while (size > 0) {
        const auto done = ::write(STDOUT_FILENO, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

}  // namespace

int main() {
    const auto block = std::make_unique_for_overwrite<char[]>(porope::io_block_size);
    for (;;) {
        const auto got = ::read(STDIN_FILENO, block.get(), porope::io_block_size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0 ? 0 : 1;
        if (!write_all(block.get(), static_cast<std::size_t>(got))) return 1;
    }
}
