// Running the built program as a user would: arguments, bytes on standard input, a working
// directory; standard output and standard error come back as bytes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace porope::test {

struct process_result {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when killed by a signal
    bool signaled = false;
    int signal = 0;  // the signal that ended it
};

struct user_ids {
    uid_t uid;
    gid_t gid;
};

struct process_options {
    std::vector<std::string> args;
    std::optional<std::string> input;                 // standard input bytes; none: /dev/null
    std::optional<std::filesystem::path> stdin_file;  // or standard input from this file
    std::filesystem::path directory = std::filesystem::current_path();
    std::string program_name = "porope";  // argv[0]
    std::filesystem::path program = POROPE_EXE;
    std::optional<user_ids> user;  // run as this user, with no supplementary groups (as root)
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT start with their default action, as from a terminal,
    // except these, which start ignored, as under nohup.
    std::vector<int> ignored_signals;
};

class temp_dir;

// The program started, as run_program starts it; it is killed if nobody waits for it.
class running_program {
  public:
    explicit running_program(const process_options& options);
    ~running_program();
    running_program(const running_program&) = delete;
    running_program& operator=(const running_program&) = delete;

    bool has_ended();  // without waiting
    // Stops it with SIGSTOP and returns once it is stopped; false when it ended first.
    bool stop();
    void send(int signal);
    process_result wait();

  private:
    std::unique_ptr<temp_dir> io_;
    pid_t pid_ = -1;
    std::optional<int> wait_status_;
};

// Runs the program, through the launcher when the tests are configured with one.
process_result run_program(const process_options& options);

// What a shell command line starts: the quoted launcher, if any, and the quoted program.
std::string shell_words(const std::filesystem::path& program);

// The settings the launcher needs (Wine's prefix, no debug chatter), put into this process's
// environment so that every program it starts, through a shell too, inherits them.
void export_launcher_environment();

// A fresh directory that is removed with everything in it.
class temp_dir {
  public:
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace porope::test
