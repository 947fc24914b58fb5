// What the process tests check a run against: exact bytes on standard output, nothing on
// standard error, status 0; and the help screens' golden files, with the build date masked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "process_runner.hpp"
#include "target_platform.hpp"
#include "test_bytes.hpp"

namespace porope::test {

inline process_result run_with(
    std::vector<std::string> args, std::optional<std::string> input = {},
    const std::filesystem::path& directory = std::filesystem::current_path()) {
    process_options options;
    options.args = std::move(args);
    options.input = std::move(input);
    options.directory = directory;
    return run_program(options);
}

inline void expect_exact(const process_result& r, const std::string& out) {
    EXPECT_EQ(to_hex(r.out), to_hex(out));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.signaled);
}

// out is what a POSIX system writes; the target writes its line feeds its own way.
inline void expect_run(const process_result& r, const std::string& out) {
    expect_exact(r, as_written(out));
}

// The help screen, in either encoding, with its build date replaced by the mask of the golden
// files.
inline std::string masked(std::string screen) {
    for (const std::string label :
         {"\x83\x52\x83\x93\x83\x70\x83\x43\x83\x8b\x93\xfa\x81\x63", "コンパイル日…"}) {
        const auto at = screen.find(label);
        if (at != std::string::npos) screen.replace(at + label.size(), 11, "XXX XX XXXX");
    }
    return screen;
}

inline std::string golden(const char* name) {
    return as_written(read_file(std::filesystem::path(POROPE_GOLDEN_DIR) / name));
}

}  // namespace porope::test
