#include "frontend/output_file.hpp"

#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace porope {
namespace {

// The file behind fd is the file called name (after symlinks), and a regular one.
bool is_same_file(int fd, const std::string& name, struct stat& named) {
    struct stat opened {};
    return fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && stat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

output_file::~output_file() {
    if (named_ && stream_ != nullptr) {
        std::fclose(stream_);
        discard();
    }
}

bool output_file::open(const std::optional<std::string>& name, std::FILE* input,
                       std::FILE* standard_out) {
    if (!name) {
        stream_ = standard_out;
    } else if (struct stat named{}; is_same_file(fileno(input), *name, named)) {
        if (!open_replacement(*name, fileno(input))) return false;
    } else {
        stream_ = std::fopen(name->c_str(), "w");
    }
    if (stream_ == nullptr) return false;
    named_ = name.has_value();
    // The converter hands over large blocks itself; a second buffer would only copy them.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
    return true;
}

// Writing into the file being read would destroy it, so the text goes to a temporary file in
// the same directory (the rename stays on one file system), with the original's mode and,
// where allowed, its owner. A symlink is followed, so the link stays and its target is replaced.
bool output_file::open_replacement(const std::string& name, int input_fd) {
    struct stat original {};
    if (fstat(input_fd, &original) != 0) return false;
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved) == nullptr) return false;
    target_path_ = resolved;
    std::string pattern = directory_of(target_path_) + "/.porope-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    temporary_path_ = pattern;
    // Owner first: changing it may clear the set-id bits that the mode then restores.
    if (fchown(fd, original.st_uid, original.st_gid) != 0) {
        // Only root may give a file away; otherwise the replacement is ours.
    }
    if (fchmod(fd, original.st_mode & 07777) != 0) {
        ::close(fd);
        discard();
        return false;
    }
    stream_ = fdopen(fd, "w");
    if (stream_ == nullptr) {
        ::close(fd);
        discard();
    }
    return stream_ != nullptr;
}

bool output_file::close(bool keep) {
    if (stream_ == nullptr) return false;
    bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    if (!named_) return written;
    if (!temporary_path_.empty()) written = written && fsync(fileno(stream_)) == 0;
    written = std::fclose(stream_) == 0 && written;
    stream_ = nullptr;
    if (temporary_path_.empty()) return written;
    if (written && keep) {
        written = std::rename(temporary_path_.c_str(), target_path_.c_str()) == 0;
        if (written) temporary_path_.clear();
    }
    discard();
    return written;
}

void output_file::discard() {
    if (!temporary_path_.empty()) unlink(temporary_path_.c_str());
    temporary_path_.clear();
}

}  // namespace porope
