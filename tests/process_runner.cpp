#include "process_runner.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "target_platform.hpp"

namespace porope::test {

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
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

temp_dir::~temp_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void export_launcher_environment() {
#ifdef POROPE_WINEPREFIX
    setenv("WINEPREFIX", POROPE_WINEPREFIX, 1);  // the fresh one that the tests set up
    setenv("WINEDEBUG", "-all", 0);
    // Without a display, Wine must not stop to offer the installers of these.
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
#endif
}

std::string shell_words(const std::filesystem::path& program) {
    std::string words;
    if (!launcher.empty()) words = "\"" + std::string(launcher) + "\" ";
    return words + "\"" + program.string() + "\"";
}

process_result run_program(const process_options& options) {
    export_launcher_environment();
    const temp_dir io;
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
    std::vector<char*> argv;
    for (auto& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const bool has_input = options.input || options.stdin_file;
        const int in = open(has_input ? in_path.c_str() : "/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(options.directory.c_str()) != 0) {
            _exit(127);
        }
        execv(launcher.empty() ? options.program.c_str() : argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    process_result result;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    result.signaled = WIFSIGNALED(status);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace porope::test
