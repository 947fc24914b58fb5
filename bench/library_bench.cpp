// The library's conversion of a string in memory against the floor of any conversion that
// returns new memory: copying the same bytes into a new std::string. Each round times a copy,
// then a conversion, so that both meet the same state of the machine; the ratios' median is
// the figure, as the copy alone moves by a third from run to run. convert_edits is timed in the
// same rounds, against convert.
//   library_bench SJIS_FILE UTF8_FILE [ROUNDS]
#include <porope/porope.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

std::string read_file(const char* name) {
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "library_bench: cannot read %s\n", name);
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

template <typename F>
double seconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The result must be used, or the copy might be left out.
std::size_t sink = 0;

void compare(const char* label, const std::string& text, porope::text_encoding encoding,
             int rounds) {
    const porope::conversion_settings settings{porope::cat_ending::nya, porope::kana::hiragana,
                                               encoding};
    std::vector<double> copies;
    std::vector<double> conversions;
    std::vector<double> incremental;
    std::vector<double> ratios;
    std::vector<double> edit_ratios;
    for (int round = 0; round < rounds; ++round) {
        const double copy = seconds([&] {
            const std::string copied(text);
            sink += static_cast<unsigned char>(copied[copied.size() / 2]);
        });
        const double conversion = seconds([&] {
            const auto converted = porope::convert(text, settings);
            sink += converted.text.size();
        });
        const double blocks = seconds([&] {
            porope::converter converter(settings);
            std::string out;
            constexpr std::size_t block = 256 * 1024;
            for (std::size_t at = 0; at < text.size(); at += block) {
                out.clear();
                converter.feed(std::string_view(text).substr(at, block), out);
                sink += out.size();
            }
            converter.finish(out);
        });
        const double edits = seconds([&] {
            const auto converted = porope::convert_edits(text, settings);
            sink += converted.edits.size();
        });
        copies.push_back(copy);
        conversions.push_back(conversion);
        incremental.push_back(blocks);
        ratios.push_back(conversion / copy);
        edit_ratios.push_back(edits / conversion);
    }
    const double mib = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    std::printf(
        "%-10s %8.1f MiB  copy %7.1f ms  convert %7.1f ms (%6.0f MiB/s)  "
        "ratio %.2f  in 256 KiB blocks %7.1f ms (%6.0f MiB/s)\n",
        label, mib, 1e3 * median(copies), 1e3 * median(conversions), mib / median(conversions),
        median(ratios), 1e3 * median(incremental), mib / median(incremental));
    std::printf("%-10s convert_edits / convert %.2f\n", label, median(edit_ratios));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: library_bench SJIS_FILE UTF8_FILE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 4 ? std::max(1, std::atoi(argv[3])) : 9;
#ifdef __GLIBC__
    // glibc raises its threshold for mapping an allocation of its own when a mapped one is freed,
    // up to 32 MiB; a copy of a smaller text then reuses pages already faulted in, and would seem
    // to cost a fraction of what it costs a program that copies once. A fixed threshold keeps
    // every large string in fresh pages, as at any size above it.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    std::printf("convert(string) against a copy into a new string, median of %d paired rounds\n",
                rounds);
    compare("Shift_JIS", read_file(argv[1]), porope::text_encoding::shift_jis, rounds);
    compare("UTF-8", read_file(argv[2]), porope::text_encoding::utf8, rounds);
    return sink == 0 ? 1 : 0;
}
