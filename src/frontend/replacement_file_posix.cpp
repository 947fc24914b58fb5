#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/replacement_file.hpp"

namespace porope {
namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// The file behind the stream is the file called name (after symlinks), and a regular one.
bool is_same_file(std::FILE* input, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return fstat(fileno(input), &opened) == 0 && S_ISREG(opened.st_mode) &&
           stat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The temporary file lies in the target's directory, so that the rename stays on one file
// system, and gets the original's mode and, where allowed, its owner. A symlink is followed,
// so the link stays and its target is replaced.
std::optional<replacement> create_replacement(const std::string& name, std::FILE* input) {
    struct stat original {};
    if (fstat(fileno(input), &original) != 0) return std::nullopt;
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved) == nullptr) return std::nullopt;
    replacement made{nullptr, directory_of(resolved) + "/.porope-XXXXXX", resolved};
    const int fd = mkstemp(made.temporary.data());
    if (fd < 0) return std::nullopt;
    // Owner first: changing it may clear the set-id bits that the mode then restores.
    if (fchown(fd, original.st_uid, original.st_gid) != 0) {
        // Only root may give a file away; otherwise the replacement is ours.
    }
    if (fchmod(fd, original.st_mode & 07777) == 0) made.stream = fdopen(fd, "w");
    if (made.stream == nullptr) {
        ::close(fd);
        remove_temporary(made.temporary);
        return std::nullopt;
    }
    return made;
}

bool sync_to_disk(std::FILE* stream) {
    return fsync(fileno(stream)) == 0;
}

bool replace_with(const std::string& temporary, const std::string& target) {
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

void remove_temporary(const std::string& temporary) {
    unlink(temporary.c_str());
}

}  // namespace porope
