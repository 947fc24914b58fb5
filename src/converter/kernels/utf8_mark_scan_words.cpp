// The UTF-8 scan a word at a time, for processors without a vector unit. The marks' first bytes
// start every kana, so alone they pick out a third of prose; with the marks' second bytes beside
// them (punctuation and full-width forms) only a few places in a block are left, found a word at a
// time. Those are confirmed by all three bytes.

#include "converter/kernels/mark_blocks_portable.hpp"
#include "converter/kernels/swar.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {
namespace {

constexpr std::size_t mark_size = 3;
constexpr std::size_t words_per_block = scan_width / 8;

// The distinct bytes that the marks have in one place, and how many there are.
struct place_bytes {
    std::array<unsigned char, terminator_count> bytes{};
    std::size_t count = 0;
};

constexpr place_bytes bytes_in_place(std::size_t place) {
    place_bytes distinct;
    for (auto mark : utf8_terminators) {
        const auto byte = static_cast<unsigned char>(mark[place]);
        bool seen = false;
        for (std::size_t i = 0; i < distinct.count; ++i) seen = seen || distinct.bytes[i] == byte;
        if (!seen) distinct.bytes[distinct.count++] = byte;
    }
    return distinct;
}

constexpr place_bytes first_bytes = bytes_in_place(0);
constexpr place_bytes second_bytes = bytes_in_place(1);
static_assert(first_bytes.count == 3 && second_bytes.count == 2,
              "the marks' first bytes e2, e3, ef and second bytes 80, bc");

swar::word any_of(swar::word w, const place_bytes& place) {
    swar::word flags = 0;
    for (std::size_t i = 0; i < place.count; ++i) flags |= swar::bytes_equal(w, place.bytes[i]);
    return flags;
}

std::uint64_t candidates_of_block(const char* at) {
    std::uint64_t candidates = 0;
    for (std::size_t w = 0; w < words_per_block; ++w) {
        const swar::word first = any_of(swar::load(at + 8 * w), first_bytes);
        const swar::word second = any_of(swar::load(at + 8 * w + 1), second_bytes);
        candidates |= std::uint64_t{swar::gathered(first & second)} << (8 * w);
    }
    return candidates;
}

constexpr std::uint32_t three_bytes(const unsigned char* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16;
}

constexpr auto mark_values = [] {
    std::array<std::uint32_t, terminator_count> values{};
    for (std::size_t m = 0; m < terminator_count; ++m) {
        std::array<unsigned char, mark_size> bytes{};
        for (std::size_t i = 0; i < mark_size; ++i) {
            bytes[i] = static_cast<unsigned char>(utf8_terminators[m][i]);
        }
        values[m] = three_bytes(bytes.data());
    }
    return values;
}();

// A sum of the compares rather than a chain of ors, which the compiler would turn into
// branches.
bool mark_at(const char* at) {
    const std::uint32_t here = three_bytes(reinterpret_cast<const unsigned char*>(at));
    unsigned found = 0;
    for (auto value : mark_values) found += here == value ? 1u : 0u;
    return found != 0;
}

}  // namespace

std::uint64_t utf8_mark_starts_words(const char* at) {
    return swar::confirmed(candidates_of_block(at), [at](int i) { return mark_at(at + i); });
}

void scan_utf8_marks_words(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        masks[k] = utf8_mark_starts_words(begin + scan_width * k);
    }
}

}  // namespace porope
