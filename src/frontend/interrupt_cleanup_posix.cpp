#include <array>
#include <climits>

#include <signal.h>
#include <unistd.h>

#include "frontend/interrupt_cleanup.hpp"

namespace porope {
namespace {

constexpr std::array interrupting{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Written only while the signals are held back; the handler reads the path and nothing else,
// so it needs no lock and no allocation.
std::array<char, PATH_MAX> pending_path{};
std::array<struct sigaction, interrupting.size()> previous{};
bool armed = false;

sigset_t interrupting_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : interrupting) sigaddset(&set, signal);
    return set;
}

// Async-signal-safe calls only. The signal is raised again with its default action, so the
// process ends the way the shell expects of it (status 130 for SIGINT).
void remove_and_end(int signal) {
    unlink(pending_path.data());
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, nullptr);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    raise(signal);
}

// A signal that the caller ignores, as under nohup, stays ignored.
bool ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

interrupts_held::interrupts_held() {
    const sigset_t set = interrupting_set();
    sigprocmask(SIG_BLOCK, &set, &saved_);
}

interrupts_held::~interrupts_held() {
    sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

bool remove_on_interrupt(const interrupts_held&, const std::filesystem::path& path) {
    const auto& name = path.native();
    if (armed || name.size() >= pending_path.size()) return false;
    name.copy(pending_path.data(), name.size());
    pending_path[name.size()] = '\0';
    struct sigaction handler {};
    handler.sa_handler = remove_and_end;
    handler.sa_mask = interrupting_set();  // one handler at a time
    for (std::size_t i = 0; i < interrupting.size(); ++i) {
        sigaction(interrupting[i], nullptr, &previous[i]);
        if (!ignored(previous[i])) sigaction(interrupting[i], &handler, nullptr);
    }
    armed = true;
    return true;
}

void keep_on_interrupt(const interrupts_held&) {
    if (!armed) return;
    for (std::size_t i = 0; i < interrupting.size(); ++i) {
        sigaction(interrupting[i], &previous[i], nullptr);
    }
    armed = false;
}

}  // namespace porope
