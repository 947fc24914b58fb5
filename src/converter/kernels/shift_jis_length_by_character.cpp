// The count character by character: simple, and right for every text, well-formed or not.
#include "converter/kernels/shift_jis_length.hpp"

namespace porope {
namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed character at text (at most size bytes), or 0 when its first
// byte is not the start of one. The second byte's range rules out overlong forms, surrogates
// and code points past U+10FFFF.
std::size_t character_length(const unsigned char* text, std::size_t size) {
    const unsigned char lead = text[0];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (size < length || text[1] < low || text[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!is_continuation(text[i])) return 0;
    }
    return length;
}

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
        const std::size_t length = character_length(at, static_cast<std::size_t>(end - at));
        if (length <= 1) {
            ++count;
            ++at;
            continue;
        }
        count += length == 3 && is_halfwidth_katakana(at) ? 1 : 2;
        at += length;
    }
    return count;
}

}  // namespace porope
