// porope on about 2 GiB of generated text, streamed through a pipe in and a pipe out, against
// the plain model run on the same text: the output must have the same length and checksum,
// the conversion must end normally, and porope's peak resident memory must stay under 8 MiB,
// no more than for 1 MiB of input. Usage: soak_test PROGRAM [MIB]
//
// The text is a run of parts of about 1 MiB, each from its own seed and ending with a sentence
// mark, so that a segment ends with each part. porope reads them as one stream; the model, which
// is slow, converts the parts on several threads, and their checksums are joined in order.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "reference_model.hpp"
#include "soak/sjis_text_generator.hpp"

namespace porope::test {
namespace {

constexpr std::uint64_t part_size = std::uint64_t{1} << 20;
constexpr std::uint64_t default_part_count = 2048;
constexpr std::uint64_t seed = 20261220;
constexpr long peak_limit_kib = 8 * 1024;
// Page-granular noise between two runs of the same program.
constexpr long peak_growth_allowed_kib = 256;
constexpr std::size_t block_size = 64 * 1024;

// Length and polynomial hash modulo 2^61 - 1 of a byte stream. The hash of a concatenation
// follows from the hashes and lengths of its pieces, so pieces may be hashed apart.
class digest {
  public:
    void add(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = mod(multiply(hash_, base) + static_cast<unsigned char>(data[i]) + 1);
        }
        length_ += size;
    }
    void append(const digest& next) {
        hash_ = mod(multiply(hash_, power(base, next.length_)) + next.hash_);
        length_ += next.length_;
    }
    std::uint64_t length() const { return length_; }
    std::uint64_t hash() const { return hash_; }
    bool operator==(const digest&) const = default;

  private:
    static constexpr std::uint64_t prime = (std::uint64_t{1} << 61) - 1;
    static constexpr std::uint64_t base = 0x1f3d5b79a2c4e6f1ULL % prime;

    static std::uint64_t mod(std::uint64_t value) {
        value = (value & prime) + (value >> 61);
        return value >= prime ? value - prime : value;
    }
    static std::uint64_t multiply(std::uint64_t a, std::uint64_t b) {
        __extension__ using wide = unsigned __int128;
        const wide product = static_cast<wide>(a) * b;
        const auto low = static_cast<std::uint64_t>(product) & prime;
        const auto high = static_cast<std::uint64_t>(product >> 61);
        return mod(low + high);
    }
    static std::uint64_t power(std::uint64_t value, std::uint64_t exponent) {
        std::uint64_t result = 1;
        for (; exponent != 0; exponent >>= 1) {
            if ((exponent & 1) != 0) result = multiply(result, value);
            value = multiply(value, value);
        }
        return result;
    }

    std::uint64_t length_ = 0;
    std::uint64_t hash_ = 0;
};

// One part of the input, one byte at a time, for the model.
class part_streams final : public model_streams {
  public:
    explicit part_streams(std::uint64_t part) : generator_(seed + part, part_size) {}

    int read_byte() override {
        if (next_ == filled_) {
            filled_ = generator_.read(block_.data(), block_.size());
            next_ = 0;
            if (filled_ == 0) return end_of_input;
        }
        return static_cast<unsigned char>(block_[next_++]);
    }
    void write(const char* segment) override { output.add(segment, std::strlen(segment)); }
    digest output;

  private:
    sjis_text_generator generator_;
    std::vector<char> block_ = std::vector<char>(block_size);
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
};

struct model_run {
    digest output;
    bool normal_end = true;
};

// The parts are handed out to the threads one by one; each part's digest is kept in its place.
model_run run_model(std::uint64_t part_count) {
    std::vector<digest> outputs(part_count);
    std::vector<char> normal(part_count, 0);
    std::atomic<std::uint64_t> next_part{0};
    const auto worker = [&] {
        for (auto part = next_part++; part < part_count; part = next_part++) {
            part_streams streams(part);
            normal[part] = reference_convert_stream(streams, 0, 1) ? 1 : 0;
            outputs[part] = streams.output;
        }
    };
    const unsigned thread_count = std::max(1U, std::thread::hardware_concurrency() - 1);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < thread_count; ++i) threads.emplace_back(worker);
    for (auto& thread : threads) thread.join();
    model_run result;
    for (std::uint64_t part = 0; part < part_count; ++part) {
        result.output.append(outputs[part]);
        result.normal_end = result.normal_end && normal[part] != 0;
    }
    return result;
}

// All parts in order, as one stream.
class whole_input {
  public:
    explicit whole_input(std::uint64_t part_count) : part_count_(part_count) {}

    std::size_t read(char* data, std::size_t size) {
        while (part_ < part_count_) {
            if (const auto got = generator_.read(data, size); got > 0) {
                length += got;
                return got;
            }
            if (++part_ < part_count_) generator_ = sjis_text_generator(seed + part_, part_size);
        }
        return 0;
    }
    std::uint64_t length = 0;

  private:
    std::uint64_t part_count_;
    std::uint64_t part_ = 0;
    sjis_text_generator generator_{seed, part_size};
};

struct program_run {
    std::uint64_t input_length = 0;
    digest output;
    long peak_kib = -1;   // the program's own high-water mark, read before its input ends
    long rusage_kib = 0;  // from wait4, which also counts the forked copy of this test
    bool exited_with_zero = false;
};

[[noreturn]] void die(const char* what) {
    std::perror(what);
    std::exit(2);
}

pid_t start(const char* program, int to_child[2], int from_child[2]) {
    if (pipe(to_child) != 0 || pipe(from_child) != 0) die("pipe");
    const pid_t pid = fork();
    if (pid < 0) die("fork");
    if (pid == 0) {
        if (dup2(to_child[0], 0) < 0 || dup2(from_child[1], 1) < 0) _exit(127);
        for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) close(fd);
        execl(program, "porope", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    if (fcntl(to_child[1], F_SETFL, O_NONBLOCK) != 0) die("fcntl");
    return pid;
}

// VmHWM of a running process, in KiB; -1 if it cannot be read.
long high_water_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Feeds the input and collects the output at the same time, as a pipeline does.
program_run run_program(const char* program, std::uint64_t part_count) {
    int to_child[2];
    int from_child[2];
    const pid_t pid = start(program, to_child, from_child);
    whole_input input(part_count);
    std::vector<char> in(block_size), out(block_size);
    std::size_t in_at = 0, in_filled = 0;
    program_run result;
    int writing = to_child[1];
    for (;;) {
        pollfd fds[2] = {{from_child[0], POLLIN, 0}, {writing, POLLOUT, 0}};
        if (poll(fds, writing >= 0 ? 2 : 1, -1) < 0) die("poll");
        if (fds[0].revents != 0) {
            const auto got = read(from_child[0], out.data(), out.size());
            if (got < 0) die("read");
            if (got == 0) break;
            result.output.add(out.data(), static_cast<std::size_t>(got));
        }
        if (writing < 0 || fds[1].revents == 0) continue;
        if (in_at == in_filled) {
            in_filled = input.read(in.data(), in.size());
            in_at = 0;
        }
        const auto put =
            in_filled > in_at ? write(writing, in.data() + in_at, in_filled - in_at) : 0;
        if (put > 0) in_at += static_cast<std::size_t>(put);
        if ((put < 0 && errno != EAGAIN) || in_filled == 0) {
            result.peak_kib = high_water_kib(pid);
            close(writing);
            writing = -1;
        }
    }
    close(from_child[0]);
    if (writing >= 0) close(writing);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) die("wait4");
    result.input_length = input.length;
    result.rusage_kib = usage.ru_maxrss;
    result.exited_with_zero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

bool check(bool holds, const char* what) {
    std::printf("%s %s\n", holds ? "ok  " : "FAIL", what);
    return holds;
}

unsigned long long ull(std::uint64_t value) {
    return value;
}

}  // namespace
}  // namespace porope::test

int main(int argc, char** argv) {
    using namespace porope::test;
    if (argc < 2) {
        std::fputs("usage: soak_test PROGRAM [MIB]\n", stderr);
        return 2;
    }
    // A program that dies early must fail the checks, not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::uint64_t parts = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : default_part_count;
    const auto small = run_program(argv[1], 1);
    model_run model;
    std::thread model_thread([&model, parts] { model = run_model(parts); });
    const auto big = run_program(argv[1], parts);
    model_thread.join();

    std::printf("input %llu bytes, output %llu bytes (model %llu), hash %016llx (model %016llx)\n",
                ull(big.input_length), ull(big.output.length()), ull(model.output.length()),
                ull(big.output.hash()), ull(model.output.hash()));
    std::printf("peak resident memory %ld KiB (wait4: %ld KiB); for %llu bytes %ld KiB (%ld KiB)\n",
                big.peak_kib, big.rusage_kib, ull(small.input_length), small.peak_kib,
                small.rusage_kib);
    bool passed = check(model.normal_end, "the model ends normally on the generated text");
    passed &= check(big.exited_with_zero && small.exited_with_zero, "porope exits with status 0");
    passed &= check(big.output == model.output, "output length and checksum equal the model's");
    passed &= check(big.peak_kib > 0 && big.peak_kib < peak_limit_kib &&
                        big.rusage_kib < peak_limit_kib && small.rusage_kib < peak_limit_kib,
                    "peak resident memory under 8 MiB");
    passed &= check(small.peak_kib > 0 && big.peak_kib <= small.peak_kib + peak_growth_allowed_kib,
                    "peak resident memory as for 1 MiB of input");
    return passed ? 0 : 1;
}
