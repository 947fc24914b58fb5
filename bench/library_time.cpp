// Times the library's conversion of a file held in memory, into memory kept from run to run, as
// the WebAssembly benchmark's native side: library_time FILE sjis|utf8 RUNS. Prints the seconds
// of each run, one a line, after a run not counted.
#include <porope/porope.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

class kept_memory final : public porope::output_memory {
  public:
    porope::memory_block grow(std::size_t, std::size_t size) override {
        if (size > text_.size()) text_.resize(std::max(size, 2 * text_.size()));
        return {text_.data(), text_.size()};
    }

  private:
    std::string text_;
};

double one_run(std::string_view text, kept_memory& memory,
               const porope::conversion_settings& settings) {
    const auto start = std::chrono::steady_clock::now();
    const porope::converted_size converted = porope::convert(text, memory, settings);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (converted.end != porope::conversion_end::normal) std::fputs("abnormal end\n", stderr);
    return taken.count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view encoding = argc == 4 ? argv[2] : "";
    if (encoding != "sjis" && encoding != "utf8") {
        std::fputs("usage: library_time FILE sjis|utf8 RUNS\n", stderr);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "library_time: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    porope::conversion_settings settings;
    settings.encoding =
        encoding == "utf8" ? porope::text_encoding::utf8 : porope::text_encoding::shift_jis;
    kept_memory memory;
    one_run(text, memory, settings);
    for (int run = std::atoi(argv[3]); run > 0; --run) {
        std::printf("%.6f\n", one_run(text, memory, settings));
    }
    return 0;
}
