#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "frontend/interrupt_cleanup.hpp"
#include "frontend/replacement_file.hpp"

// Paths kept between these calls are UTF-8, so that a directory whose name the ANSI code
// page cannot spell still works; names from the command line are ANSI, as fopen reads them.
namespace porope {
namespace {

class handle {
  public:
    explicit handle(HANDLE h) : h_(h) {}
    handle(const handle&) = delete;
    handle& operator=(const handle&) = delete;
    handle(handle&& other) noexcept : h_(other.h_) { other.release(); }
    ~handle() { reset(); }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    void release() { h_ = INVALID_HANDLE_VALUE; }
    void reset() {
        if (valid()) CloseHandle(h_);
        release();
    }

  private:
    HANDLE h_;
};

// Opened only to be looked at: every sharing mode is allowed, so no other user is disturbed.
handle open_for_query(const std::string& name) {
    return handle(CreateFileA(name.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
}

HANDLE handle_of(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool is_disk_file(HANDLE h) {
    return h != INVALID_HANDLE_VALUE && GetFileType(h) == FILE_TYPE_DISK;
}

std::optional<FILE_ID_INFO> file_id(HANDLE h) {
    FILE_ID_INFO id{};
    if (!GetFileInformationByHandleEx(h, FileIdInfo, &id, sizeof id)) return std::nullopt;
    return id;
}

// Wine gives no volume for a standard handle it made from one of its host's descriptors.
bool same_id(const FILE_ID_INFO& a, const FILE_ID_INFO& b) {
    const bool volume_known = a.VolumeSerialNumber != 0 && b.VolumeSerialNumber != 0;
    return (!volume_known || a.VolumeSerialNumber == b.VolumeSerialNumber) &&
           std::memcmp(&a.FileId, &b.FileId, sizeof a.FileId) == 0;
}

std::wstring widen(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string narrow(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

// The path of the file itself, with links and junctions resolved.
std::optional<std::wstring> final_path(HANDLE h) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size =
            GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (size == 0) return std::nullopt;
        if (size < path.size()) {
            path.resize(size);
            return path;
        }
        path.resize(size);  // too small: size is what it needs
    }
}

// The attributes a file may carry over to its replacement; read-only ones are not replaced.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_SYSTEM;

// A new file beside target, with the given attributes, opened for writing by this process only;
// others may only delete it, so that an interrupt can remove it while it is open.
handle create_temporary_beside(const std::wstring& target, DWORD attributes,
                               std::wstring& temporary) {
    const auto directory = target.substr(0, target.rfind(L'\\') + 1);
    const auto stem = directory + L".porope-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_wstring(attempt);
        handle made(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL,
                                nullptr));
        if (made.valid() || GetLastError() != ERROR_FILE_EXISTS) return made;
    }
    return handle(INVALID_HANDLE_VALUE);
}

// Made and guarded with interrupts held, so that an interrupt either comes before the file
// exists or finds it guarded.
handle create_guarded(const std::wstring& target, DWORD attributes, std::wstring& temporary) {
    const interrupts_held held;
    handle made = create_temporary_beside(target, attributes, temporary);
    if (made.valid() && !remove_on_interrupt(held, temporary)) {
        made.reset();
        DeleteFileW(temporary.c_str());
        return handle(INVALID_HANDLE_VALUE);
    }
    return made;
}

// Hands the file to the C runtime as a text stream, as fopen with "w" would give.
std::FILE* text_stream(handle& file) {
    const int fd =
        _open_osfhandle(reinterpret_cast<std::intptr_t>(file.get()), _O_WRONLY | _O_TEXT);
    if (fd < 0) return nullptr;
    file.release();  // the descriptor owns it now
    std::FILE* stream = _fdopen(fd, "w");
    if (stream == nullptr) _close(fd);
    return stream;
}

}  // namespace

// Windows names a file by its volume and its ID on that volume. When either cannot be told, the
// file counts as the same: replacing it gives the output file the same text as writing it in
// place, and only writing in place can destroy the input.
bool is_same_file(std::FILE* input, const std::string& name) {
    const HANDLE opened = handle_of(input);
    const handle named = open_for_query(name);
    if (!is_disk_file(opened) || !is_disk_file(named.get())) return false;
    const auto opened_id = file_id(opened);
    const auto named_id = file_id(named.get());
    return !opened_id || !named_id || same_id(*opened_id, *named_id);
}

// A read-only file cannot be opened with "w", so it is not replaced either. The replacement
// gets the original's attributes, and the access rights of a new file in that directory.
std::optional<replacement> create_replacement(const std::string& name, std::FILE*) {
    const handle file = open_for_query(name);
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(file.get(), FileBasicInfo, &info, sizeof info) ||
        (info.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return std::nullopt;
    }
    const auto target = final_path(file.get());
    if (!target) return std::nullopt;
    std::wstring temporary;
    handle made = create_guarded(*target, info.FileAttributes & kept_attributes, temporary);
    if (!made.valid()) return std::nullopt;
    std::FILE* stream = text_stream(made);
    made.reset();
    replacement created{stream, narrow(temporary), narrow(*target)};
    if (stream == nullptr) {
        remove_temporary(created.temporary);
        return std::nullopt;
    }
    return created;
}

bool sync_to_disk(std::FILE* stream) {
    return FlushFileBuffers(handle_of(stream)) != 0;
}

// This fails while another process holds the target open without sharing it for deletion,
// and then the target stays as it was. Once it is done, an interrupt must not remove the file
// under its new name.
bool replace_with(const std::string& temporary, const std::string& target) {
    const interrupts_held held;
    if (MoveFileExW(widen(temporary).c_str(), widen(target).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return false;
    }
    keep_on_interrupt(held);
    return true;
}

void remove_temporary(const std::string& temporary) {
    const interrupts_held held;
    DeleteFileW(widen(temporary).c_str());
    keep_on_interrupt(held);
}

}  // namespace porope
