#include "frontend/file_streams.hpp"

#include <cerrno>
#include <climits>
#include <cstring>

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace porope {

namespace {

bool is_regular_file(std::FILE* stream) {
#ifdef _WIN32
    struct _stat64 status {};
    return _fstat64(_fileno(stream), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
#endif
}

}  // namespace

file_source::file_source(std::FILE* stream)
    : stream_(stream), regular_file_(is_regular_file(stream)) {}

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
// _read hands over what is there, like read(2), after the text mode's own translation: a
// carriage return before a line feed is gone and a byte 1a has ended the input. A block that
// held only carriage returns is not the end, so reading goes on.
std::size_t file_source::read(char* data, std::size_t size) {
    const int fd = _fileno(stream_);
    // A console hands over one typed line per read anyway, and older Windows refuse a console
    // read into a buffer beyond 64 KiB.
    const std::size_t limit = _isatty(fd) ? 16384 : INT_MAX;
    const auto most = static_cast<unsigned int>(size < limit ? size : limit);
    for (;;) {
        const int got = _read(fd, data, most);
        if (got < 0) {
            failed_ = true;
            return 0;
        }
        const auto kept = drop_carriage_returns(data, static_cast<std::size_t>(got));
        if (got == 0 || kept > 0) return kept;
    }
}
#endif

std::size_t drop_carriage_returns(char* data, std::size_t size) {
    const char* const end = data + size;
    char* out = static_cast<char*>(std::memchr(data, '\r', size));
    if (out == nullptr) return size;
    for (const char* in = out; in != end;) {
        ++in;  // past the carriage return
        const auto left = static_cast<std::size_t>(end - in);
        const auto* next = static_cast<const char*>(std::memchr(in, '\r', left));
        const auto kept = next != nullptr ? static_cast<std::size_t>(next - in) : left;
        std::memmove(out, in, kept);
        out += kept;
        in += kept;
    }
    return static_cast<std::size_t>(out - data);
}

// The stream is unbuffered (see output_file), so fwrite hands the block straight to the system
// and loops over short writes itself; a failure shows as a short count.
bool file_writer::write(const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, stream_) == size;
}

}  // namespace porope
