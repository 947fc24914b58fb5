/*
 * Runs the program under test as a real child process and collects what it wrote and how it ended.
 * The constructor sets up a temporary directory for the standard streams, forks and starts the
 * program, directly or through a launcher. From then on wait_status_ is the shared state: it stays
 * empty until waitpid has reported the child's end, and whichever method sees that end stores it,
 * because the system reports it once. wait() turns the status and the output files into a
 * process_result.
 */
#include "process_runner.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "target_platform.hpp"

namespace porope::test {

// Binary mode keeps line ends as they were written. A file that can't be opened reads as empty.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

temp_dir::temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "porope-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

temp_dir::~temp_dir() {
    // The overload with an error code doesn't throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void export_launcher_environment() {
#ifdef POROPE_WINEPREFIX
    setenv("WINEPREFIX", POROPE_WINEPREFIX, 1);  // the fresh one that the tests set up
    // The last argument 0 keeps a value already in the environment, so a developer can turn Wine's
    // debug output on; the prefix above is replaced regardless.
    setenv("WINEDEBUG", "-all", 0);
    // Without a display, Wine must not stop to offer the installers of these.
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
#endif
}

// Gives the start of a shell command line. The quotes hold paths with spaces together as one word
// each.
std::string shell_words(const std::filesystem::path& program) {
    std::string words;
    if (!launcher.empty()) words = "\"" + std::string(launcher) + "\" ";
    return words + "\"" + program.string() + "\"";
}

namespace {

// What a program started from a terminal finds, whatever this process itself was started with.
// No core file: a SIGQUIT would leave one in the test's directory.
void reset_signals(const std::vector<int>& ignored) {
    // Defaults come first, then the signals the test wants ignored, so that a signal in both lists
    // ends up ignored. Ignored signals and the blocked mask both survive execv, which is why they
    // are set here.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, SIG_DFL);
    for (const int signal : ignored) std::signal(signal, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
}

bool become(const std::optional<user_ids>& user) {
    // The order matters: once setuid has given up root, the groups could no longer be changed.
    return !user ||
           (setgroups(0, nullptr) == 0 && setgid(user->gid) == 0 && setuid(user->uid) == 0);
}

}  // namespace

running_program::running_program(const process_options& options)
    : io_(std::make_unique<temp_dir>()) {
    export_launcher_environment();
    const temp_dir& io = *io_;
    const auto in_path = options.stdin_file.value_or(io / "stdin");
    if (options.input) write_file(in_path, *options.input);
    const auto out_path = io / "stdout";
    const auto err_path = io / "stderr";

    // Under a launcher, the program's own name is the path the launcher is given.
    std::vector<std::string> strings;
    if (launcher.empty()) {
        strings = {options.program_name};
    } else {
        strings = {std::string(launcher), options.program.string()};
    }
    strings.insert(strings.end(), options.args.begin(), options.args.end());
    // argv points into strings, which must not change from here on. The null pointer marks the end
    // for execv.
    std::vector<char*> argv;
    for (auto& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        const bool has_input = options.input || options.stdin_file;
        const int in = open(has_input ? in_path.c_str() : "/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The files are opened before the change of user, since mkdtemp's directory is open to its
        // owner alone. A relative input path still counts from the test's own directory, as chdir
        // comes later.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(options.directory.c_str()) != 0 || !become(options.user)) {
            // _exit skips the exit handlers and stdio buffers copied from the test process, which
            // would otherwise run or be written twice.
            _exit(127);
        }
        reset_signals(options.ignored_signals);
        // Without a launcher the file to run and argv[0] are separate, so a test can choose the
        // name the program sees. execv returns only on failure.
        execv(launcher.empty() ? options.program.c_str() : argv[0], argv.data());
        _exit(127);
    }
}

// A child still running, even a stopped one, is killed and reaped before its temporary directory
// goes away with io_.
running_program::~running_program() {
    if (has_ended()) return;
    kill(pid_, SIGKILL);
    wait();
}

bool running_program::has_ended() {
    int status = 0;
    // WNOHANG returns 0 while the child runs. The stored status is checked first, since a reaped
    // process id may be given to another process.
    if (!wait_status_ && waitpid(pid_, &status, WNOHANG) == pid_) wait_status_ = status;
    return wait_status_.has_value();
}

bool running_program::stop() {
    if (has_ended()) return false;
    kill(pid_, SIGSTOP);
    int status = 0;
    // Waits until the stop has really happened. WUNTRACED also reports an end that came first;
    // that status is kept for wait().
    if (waitpid(pid_, &status, WUNTRACED) != pid_) return false;
    if (WIFSTOPPED(status)) return true;
    wait_status_ = status;
    return false;
}

void running_program::send(int signal) {
    kill(pid_, signal);
}

process_result running_program::wait() {
    if (!wait_status_) {
        int status = 0;
        waitpid(pid_, &status, 0);
        wait_status_ = status;
    }
    const int status = *wait_status_;
    process_result result;
    result.out = read_file(*io_ / "stdout");
    result.err = read_file(*io_ / "stderr");
    result.signaled = WIFSIGNALED(status);
    result.signal = result.signaled ? WTERMSIG(status) : 0;
    // A child that exits with 3 gives status 3 and signal 0; one killed by SIGKILL gives status -1
    // and signal 9.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

process_result run_program(const process_options& options) {
    return running_program(options).wait();
}

}  // namespace porope::test
