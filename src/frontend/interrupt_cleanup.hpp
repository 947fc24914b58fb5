// The temporary file of a replacement does not outlive an interrupted run: SIGINT, SIGTERM,
// SIGHUP and SIGQUIT (on Windows, a console control event) remove it and then end the process
// as they would have without a handler.
#pragma once

#include <filesystem>

#ifndef _WIN32
#include <signal.h>
#endif

namespace porope {

// While one exists, an interrupt waits: it takes effect when the outermost one ends. Creating,
// renaming and removing the file under it leaves no moment at which the file exists unguarded
// or a renamed file would be removed.
class interrupts_held {
  public:
    interrupts_held();
    ~interrupts_held();
    interrupts_held(const interrupts_held&) = delete;
    interrupts_held& operator=(const interrupts_held&) = delete;

  private:
#ifndef _WIN32
    sigset_t saved_{};
#endif
};

// From now on an interrupt removes the file at path; one file at a time. Returns false, and
// guards nothing, when the path cannot be kept for the handler.
bool remove_on_interrupt(const interrupts_held& held, const std::filesystem::path& path);

// From now on an interrupt removes nothing: the file has been renamed or removed.
void keep_on_interrupt(const interrupts_held& held);

}  // namespace porope
