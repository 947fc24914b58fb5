// The library's conversions of a file held in memory, for bench/python_vs_library.py to set
// beside the Python package's convert_bytes on the same bytes:
//   library_convert_time FILE utf8|shift_jis RUNS
// prints two lines of the wall seconds of each run: "string" for convert into a std::string,
// "memory" for convert into memory grown with realloc, as a bytes object grows. The file is
// read before the first run.
#include <porope/porope.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

class heap_memory final : public porope::output_memory {
  public:
    heap_memory() = default;
    ~heap_memory() override { std::free(data_); }
    heap_memory(const heap_memory&) = delete;
    heap_memory& operator=(const heap_memory&) = delete;
    porope::memory_block grow(std::size_t, std::size_t size) override {
        char* grown = static_cast<char*>(std::realloc(data_, size));
        if (grown == nullptr) throw std::bad_alloc();
        data_ = grown;
        return {data_, size};
    }

  private:
    char* data_ = nullptr;
};

bool read_file(const char* name, std::string& text) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = std::move(bytes).str();
    return static_cast<bool>(file);
}

template <class Conversion>
void print_runs(const char* name, int runs, Conversion conversion) {
    std::printf("%s", name);
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (conversion() != porope::conversion_end::normal) std::fputs("abnormal end\n", stderr);
        const auto stop = std::chrono::steady_clock::now();
        std::printf(" %.6f", std::chrono::duration<double>(stop - start).count());
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view encoding = argc == 4 ? argv[2] : "";
    const int runs = argc == 4 ? std::atoi(argv[3]) : 0;
    if ((encoding != "utf8" && encoding != "shift_jis") || runs < 1) {
        std::fputs("usage: library_convert_time FILE utf8|shift_jis RUNS\n", stderr);
        return 2;
    }
    std::string input;
    if (!read_file(argv[1], input)) {
        std::fprintf(stderr, "library_convert_time: cannot read %s\n", argv[1]);
        return 1;
    }
    porope::conversion_settings settings;
    settings.encoding =
        encoding == "utf8" ? porope::text_encoding::utf8 : porope::text_encoding::shift_jis;
    print_runs("string", runs, [&] { return porope::convert(input, settings).end; });
    print_runs("memory", runs, [&] {
        heap_memory memory;
        return porope::convert(input, memory, settings).end;
    });
    return 0;
}
