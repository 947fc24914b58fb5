// The library's convert of a file held in memory, for bench/python_vs_library.py to set beside
// the Python package's convert_bytes on the same bytes:
//   library_convert_time FILE utf8|shift_jis RUNS
// prints the wall seconds of each run on one line; the file is read before the first run.
#include <porope/porope.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

bool read_file(const char* name, std::string& text) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = std::move(bytes).str();
    return static_cast<bool>(file);
}

double seconds_of_one_run(std::string_view input, const porope::conversion_settings& settings) {
    const auto start = std::chrono::steady_clock::now();
    const porope::converted_text result = porope::convert(input, settings);
    const auto stop = std::chrono::steady_clock::now();
    if (result.end != porope::conversion_end::normal) std::fputs("abnormal end\n", stderr);
    return std::chrono::duration<double>(stop - start).count();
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
    for (int run = 0; run < runs; ++run) {
        std::printf("%s%.6f", run == 0 ? "" : " ", seconds_of_one_run(input, settings));
    }
    std::printf("\n");
    return 0;
}
