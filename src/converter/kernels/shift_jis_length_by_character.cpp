// The count character by character: simple, and right for every text, well-formed or not.
#include "converter/kernels/shift_jis_length.hpp"
#include "converter/utf8_character.hpp"

namespace porope {
namespace {

// Reads up to text[2], so the caller must already know that three bytes are there; the ranges run
// from ef bd a1 to ef be 9f.
bool is_halfwidth_katakana(const unsigned char* text) {
    return text[0] == 0xef &&
           ((text[1] == 0xbd && text[2] >= 0xa1) || (text[1] == 0xbe && text[2] <= 0x9f));
}

}  // namespace

std::size_t shift_jis_length_by_character(const char* text, std::size_t size) {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    const auto* const end = at + size;
    std::size_t count = 0;
    while (at != end) {
        const std::size_t length = utf8_character_length(at, static_cast<std::size_t>(end - at));
        // Stepping one byte even for a length of 0 keeps the loop moving towards end.
        if (length <= 1) {
            ++count;
            ++at;
            continue;
        }
        // The length test comes first to guard those reads: ef bd b1 adds 1, e3 81 82 adds 2.
        count += length == 3 && is_halfwidth_katakana(at) ? 1 : 2;
        at += length;
    }
    return count;
}

}  // namespace porope
