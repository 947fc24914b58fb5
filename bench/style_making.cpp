// How long making a style takes, parsed and compiled into the tables of both encodings: a
// style of many rows, timed in this process, the median of several makings printed.
//   style_making [ROWS [TIMES]]     defaults: 4096 21
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "porope/porope.hpp"

namespace {

// Rows of two to four kana, each once, with a replacement now and then, as a large style of
// someone's own would hold them.
std::string style_text(std::size_t rows) {
    static const char* const kana[] = {"か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ",
                                       "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の"};
    constexpr std::size_t count = sizeof kana / sizeof kana[0];
    std::string text = "name rows\nending にゃ\n";
    for (std::size_t row = 0; row < rows; ++row) {
        std::string old;
        for (std::size_t n = row + count; n > 0; n /= count) old += kana[n % count];
        text += (row % 7 == 0 ? "replace " + old + " " + kana[row % count] : "strip " + old) + "\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 4096;
    const int times = argc > 2 ? std::atoi(argv[2]) : 21;
    const std::string text = style_text(rows);
    std::vector<double> milliseconds;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const porope::style made(text);
        const auto took = std::chrono::steady_clock::now() - start;
        milliseconds.push_back(std::chrono::duration<double, std::milli>(took).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("making a style of %zu rows (%zu bytes): median %.3f ms, least %.3f ms, of %d\n",
                rows, text.size(), milliseconds[milliseconds.size() / 2], milliseconds.front(),
                times);
    return 0;
}
