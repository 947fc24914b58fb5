// The Shift_JIS scan a word at a time, for processors without a vector unit. Every terminator
// starts with the same lead byte, which prose holds in about one byte in thirty: the lead bytes of
// a block are found a word at a time, and only they are confirmed by their second byte.

#include "converter/kernels/mark_blocks_portable.hpp"
#include "converter/kernels/swar.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {
namespace {

constexpr std::size_t words_per_block = scan_width / 8;

std::uint64_t leads_of_block(const char* at) {
    std::uint64_t leads = 0;
    for (std::size_t w = 0; w < words_per_block; ++w) {
        const swar::word flags =
            swar::bytes_equal(swar::load(at + 8 * w), static_cast<unsigned char>(terminator_lead));
        leads |= std::uint64_t{swar::gathered(flags)} << (8 * w);
    }
    return leads;
}

}  // namespace

std::uint64_t terminator_starts_words(const char* at) {
    return swar::confirmed(leads_of_block(at), [at](int i) {
        return is_terminator_tail[static_cast<unsigned char>(at[i + 1])];
    });
}

void scan_terminators_words(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        masks[k] = terminator_starts_words(begin + scan_width * k);
    }
}

}  // namespace porope
