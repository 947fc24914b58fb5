// Runs a program and appends "cpu_seconds wall_seconds peak_resident_kib user_seconds
// system_seconds" to a file, with the microsecond precision of the kernel's accounting:
// time_run RECORD PROGRAM [ARG...]. Standard streams are passed through.
#include <chrono>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: time_run RECORD PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 1;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::FILE* record = std::fopen(argv[1], "a");
    if (record == nullptr) return 1;
    const double user = seconds(usage.ru_utime);
    const double system = seconds(usage.ru_stime);
    std::fprintf(record, "%.6f %.6f %ld %.6f %.6f\n", user + system, wall.count(), usage.ru_maxrss,
                 user, system);
    const bool closed = std::fclose(record) == 0;
    return closed && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
