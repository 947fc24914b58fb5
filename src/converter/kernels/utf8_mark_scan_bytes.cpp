// The UTF-8 scan byte by byte, in a plain loop that the compiler spreads over the vector unit,
// where there is one: all three bytes of each mark compared at every place. The compares are
// made bytes and summed rather than joined with || or chosen with ?:, which the compiler would
// turn into branches or selects.
#include <utility>

#include "converter/kernels/swar.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {
namespace {

constexpr unsigned char byte_of(std::size_t mark, std::size_t place) {
    return static_cast<unsigned char>(utf8_terminators[mark][place]);
}

// 1 for true: the compares are combined as bytes, which the compiler keeps in vectors.
constexpr unsigned char flag(bool test) {
    return static_cast<unsigned char>(test);
}

template <std::size_t... m>
unsigned char mark_at(const unsigned char* at, std::index_sequence<m...>) {
    return static_cast<unsigned char>(
        ((flag(at[0] == byte_of(m, 0)) & flag(at[1] == byte_of(m, 1)) &
          flag(at[2] == byte_of(m, 2))) +
         ...));
}

std::uint64_t starts_of_block(const unsigned char* at) {
    std::array<unsigned char, scan_width> starts{};
    for (std::size_t i = 0; i < scan_width; ++i) {
        starts[i] = mark_at(at + i, std::make_index_sequence<terminator_count>{});
    }
    return swar::gathered_mask(starts);
}

}  // namespace

void scan_utf8_marks_bytes(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    const auto* text = reinterpret_cast<const unsigned char*>(begin);
    for (std::size_t k = 0; k < blocks; ++k) masks[k] = starts_of_block(text + scan_width * k);
}

}  // namespace porope
