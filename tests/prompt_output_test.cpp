// A filter in a pipeline or at a terminal answers each line as it comes, as cat does, instead
// of waiting for a full block or for the end of the input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "target_platform.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

// Reads until want bytes have come or the pipe stays silent for a long while.
std::string read_some(int fd, std::size_t want) {
    std::string got;
    while (got.size() < want) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break;
        char block[256];
        const auto n = read(fd, block, sizeof block);
        if (n <= 0) break;
        got.append(block, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(prompt_output, each_line_is_written_before_the_input_ends) {
    int to_child[2];
    int from_child[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(from_child), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        close(to_child[1]);
        close(from_child[0]);
        if (launcher.empty()) {
            execl(POROPE_EXE, "porope", static_cast<char*>(nullptr));
        } else {
            const std::string program(launcher);
            execl(program.c_str(), program.c_str(), POROPE_EXE, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);

    // A line feed opens the next segment, so it comes out with the next mark, or at the end.
    const std::string line = hex("82 c5 82 b7 81 42 0a");  // です。
    const std::string answer = hex("82 c9 82 e1 81 42");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(write(to_child[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        const std::string expected = (i == 0 ? "" : "\n") + answer;
        EXPECT_EQ(to_hex(read_some(from_child[0], expected.size())), to_hex(expected));
    }
    close(to_child[1]);
    EXPECT_EQ(read_some(from_child[0], 2), "\n");
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(from_child[0]);
}

}  // namespace
}  // namespace porope::test
