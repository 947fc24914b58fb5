#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/interrupt_cleanup.hpp"
#include "frontend/replacement_file.hpp"

namespace porope {
namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename would replace a file whatever its own mode, so the file is first opened the way
// "w" opens it, less the truncation: the kernel then decides as for "w" itself, by the
// effective user and groups, ACLs, capabilities, a read-only mount, an immutable or an
// append-only file. faccessat(W_OK, AT_EACCESS) knows nothing of append-only files, and
// where the C library emulates it, nothing of ACLs either.
bool opens_for_writing(const std::string& name) {
    const int fd = open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The file is made and guarded with interrupts held, so that an interrupt either comes
// before it exists or finds it guarded. path is the template, and then the name.
int create_guarded(std::string& path) {
    const interrupts_held held;
    const int fd = mkstemp(path.data());
    if (fd >= 0 && !remove_on_interrupt(held, path)) {
        ::close(fd);
        unlink(path.c_str());
        return -1;
    }
    return fd;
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
    if (fstat(fileno(input), &original) != 0 || !opens_for_writing(name)) return std::nullopt;
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved) == nullptr) return std::nullopt;
    replacement made{nullptr, directory_of(resolved) + "/.porope-XXXXXX", resolved};
    const int fd = create_guarded(made.temporary);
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

// Once the rename is done, an interrupt must not remove the file under its new name.
bool replace_with(const std::string& temporary, const std::string& target) {
    const interrupts_held held;
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return false;
    keep_on_interrupt(held);
    return true;
}

void remove_temporary(const std::string& temporary) {
    const interrupts_held held;
    unlink(temporary.c_str());
    keep_on_interrupt(held);
}

}  // namespace porope
