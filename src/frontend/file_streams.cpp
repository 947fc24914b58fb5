#include "frontend/file_streams.hpp"

#include <cerrno>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace porope {

#ifndef _WIN32
// One read(2) per block hands over what is there, as cat does, so a line typed at a terminal
// or sent down a pipe is converted without waiting for a full block. The stream itself has
// buffered nothing: no byte has been read from it through the C library.
std::size_t file_source::read(char* data, std::size_t size) {
    for (;;) {
        const auto got = ::read(fileno(stream_), data, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            failed_ = true;
            return 0;
        }
    }
}
#else
std::size_t file_source::read(char* data, std::size_t size) {
    const auto got = std::fread(data, 1, size, stream_);
    if (got == 0 && std::ferror(stream_)) failed_ = true;
    return got;
}
#endif

// The stream is unbuffered (see output_file), so fwrite hands the block straight to the system
// and loops over short writes itself; a failure shows as a short count.
bool file_writer::write(const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, stream_) == size;
}

}  // namespace porope
