#include <windows.h>

#include <string>

#include "frontend/interrupt_cleanup.hpp"

// The console runs a control handler on a thread of its own; a lock keeps it apart from the
// main thread's creating, renaming and removing of the file.
namespace porope {
namespace {

class lock {
  public:
    lock() { InitializeCriticalSection(&section_); }
    void enter() { EnterCriticalSection(&section_); }
    void leave() { LeaveCriticalSection(&section_); }

  private:
    CRITICAL_SECTION section_{};
};

lock& file_lock() {
    static lock the_lock;
    return the_lock;
}

std::wstring pending_path;   // the file to remove; under the lock
bool handler_added = false;  // the main thread's alone

// The lock is never left: the process ends, and until then the main thread, which takes the
// lock before it renames the file, must not put it in the original's place. The file is
// opened with FILE_SHARE_DELETE, so deleting it while it is open works, and it goes with the
// process's last handle.
BOOL WINAPI remove_pending(DWORD) {
    file_lock().enter();
    if (!pending_path.empty()) DeleteFileW(pending_path.c_str());
    return FALSE;  // on to the system's handler, which ends the process as it always does
}

}  // namespace

// The handler is added before the lock is taken: while the console runs handlers, adding one
// waits for them, and a running handler may be waiting for this lock.
interrupts_held::interrupts_held() {
    if (!handler_added) handler_added = SetConsoleCtrlHandler(remove_pending, TRUE) != 0;
    file_lock().enter();
}

interrupts_held::~interrupts_held() {
    file_lock().leave();
}

bool remove_on_interrupt(const interrupts_held&, const std::filesystem::path& path) {
    if (!pending_path.empty()) return false;
    pending_path = path.native();
    return true;
}

void keep_on_interrupt(const interrupts_held&) {
    pending_path.clear();
}

}  // namespace porope
