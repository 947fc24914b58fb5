// Writes generated text to standard output: make_text [-u] SHAPE SIZE [SEED], SIZE in bytes
// with an optional K, M or G suffix (powers of 1024). With -u the text is written in UTF-8: the
// same text, taken SIZE Shift_JIS bytes at a time and converted.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text_generator.hpp"
#include "utf8_form.hpp"

namespace {

bool parse_size(std::string_view text, std::size_t& size) {
    std::size_t value = 0;
    std::size_t at = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + static_cast<std::size_t>(text[at] - '0');
    }
    if (at == 0) return false;
    const std::string_view suffix = text.substr(at);
    if (suffix == "K") value <<= 10;
    if (suffix == "M") value <<= 20;
    if (suffix == "G") value <<= 30;
    size = value;
    return suffix.empty() || suffix == "K" || suffix == "M" || suffix == "G";
}

void usage() {
    std::fputs("usage: make_text [-u] SHAPE SIZE [SEED]\nshapes:", stderr);
    for (const auto& entry : porope::bench::text_shapes) {
        std::fprintf(stderr, " %.*s", static_cast<int>(entry.name.size()), entry.name.data());
    }
    std::fputs("\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace porope::bench;
    const bool utf8 = argc > 1 && std::string_view(argv[1]) == "-u";
    if (utf8) {
        --argc;
        ++argv;
    }
    std::size_t size = 0;
    const auto shape = argc >= 3 ? shape_by_name(argv[1]) : std::nullopt;
    if (argc < 3 || argc > 4 || !shape || !parse_size(argv[2], size)) {
        usage();
        return 2;
    }
    const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : default_seed;
    text_generator generator(*shape, seed);
    utf8_former former;
    std::string block;
    std::string converted;
    constexpr std::size_t block_size = std::size_t{1} << 20;
    while (size > 0) {
        const std::size_t piece = size < block_size ? size : block_size;
        block.clear();
        generator.take(piece, block);
        if (utf8) {
            converted.clear();
            former.convert(block, converted);
            block.swap(converted);
        }
        if (std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) return 1;
        size -= piece;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
