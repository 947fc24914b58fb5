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

// The program reading a pipe that stays open and writing into another.
class piped_program {
  public:
    explicit piped_program(const char* option) {
        if (pipe(to_child_) != 0 || pipe(from_child_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_child_[0], 0);
            dup2(from_child_[1], 1);
            close(to_child_[1]);
            close(from_child_[0]);
            if (launcher.empty()) {
                execl(POROPE_EXE, "porope", option, static_cast<char*>(nullptr));
            } else {
                const std::string program(launcher);
                execl(program.c_str(), program.c_str(), POROPE_EXE, option,
                      static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        close(to_child_[0]);
        close(from_child_[1]);
    }
    ~piped_program() {
        close_input();
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        close(from_child_[0]);
    }
    piped_program(const piped_program&) = delete;
    piped_program& operator=(const piped_program&) = delete;

    bool started() const { return pid_ > 0; }
    int input() const { return to_child_[1]; }
    int output() const { return from_child_[0]; }
    void close_input() {
        if (to_child_[1] >= 0) close(to_child_[1]);
        to_child_[1] = -1;
    }
    int exit_status() {
        close_input();
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    int to_child_[2] = {-1, -1};
    int from_child_[2] = {-1, -1};
    pid_t pid_ = -1;
};

bool write_all(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(prompt_output, each_line_is_written_before_the_input_ends) {
    piped_program porope("-nya");
    ASSERT_TRUE(porope.started());
    // A line feed opens the next segment, so it comes out with the next mark, or at the end.
    const std::string line = hex("82 c5 82 b7 81 42 0a");  // です。
    const std::string answer = hex("82 c9 82 e1 81 42");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(write_all(porope.input(), line));
        const std::string expected = (i == 0 ? "" : "\n") + answer;
        EXPECT_EQ(to_hex(read_some(porope.output(), expected.size())), to_hex(expected));
    }
    porope.close_input();
    EXPECT_EQ(read_some(porope.output(), 2), "\n");
    EXPECT_EQ(porope.exit_status(), 0);
}

// A read that fills the whole block from a pipe is no sign that more is at hand: a producer
// that sent that much and waits for the answer must get all of it.
TEST(prompt_output, a_full_block_from_a_pipe_is_answered_whole) {
    piped_program porope("-nyan");
    ASSERT_TRUE(porope.started());
    if (fcntl(porope.input(), F_SETPIPE_SZ, 1 << 20) < (1 << 20)) {
        GTEST_SKIP() << "a pipe buffer of 1 MiB is not allowed here";
    }
    // 262144 bytes: one read block. The answer is longer than a block, so a part block is left.
    const std::string sentence = "ab" + hex("82 c5 82 b7 81 42");      // abです。
    const std::string answer = "ab" + hex("82 c9 82 e1 82 f1 81 42");  // abにゃん。
    std::string text;
    std::string expected;
    for (int i = 0; i < 262144 / 8; ++i) {
        text += sentence;
        expected += answer;
    }
    ASSERT_TRUE(write_all(porope.input(), text));
    const std::string got = read_some(porope.output(), expected.size());
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(porope.exit_status(), 0);
}

}  // namespace
}  // namespace porope::test
