// The Shift_JIS scan byte by byte, in a plain loop that the compiler spreads over the vector
// unit, where there is one. The tests are made bytes and summed rather than joined with || or
// chosen with ?:, which the compiler would turn into branches or selects.
#include <utility>

#include "converter/kernels/swar.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {
namespace {

template <std::size_t... t>
unsigned char is_tail(unsigned char byte, std::index_sequence<t...>) {
    return static_cast<unsigned char>(
        (static_cast<unsigned char>(byte == static_cast<unsigned char>(terminators[t][1])) + ...));
}

std::uint64_t starts_of_block(const unsigned char* at) {
    constexpr auto lead = static_cast<unsigned char>(terminator_lead);
    std::array<unsigned char, scan_width> starts{};
    for (std::size_t i = 0; i < scan_width; ++i) {
        const unsigned char tail = is_tail(at[i + 1], std::make_index_sequence<terminator_count>{});
        starts[i] = static_cast<unsigned char>(static_cast<unsigned char>(at[i] == lead) & tail);
    }
    return swar::gathered_mask(starts);
}

}  // namespace

void scan_terminators_bytes(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    const auto* text = reinterpret_cast<const unsigned char*>(begin);
    for (std::size_t k = 0; k < blocks; ++k) masks[k] = starts_of_block(text + scan_width * k);
}

}  // namespace porope
