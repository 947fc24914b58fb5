// The one rule of well-formed UTF-8 that every check of a character follows.
#pragma once

#include <cstddef>

namespace porope {

inline bool is_utf8_continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed character at text (at most size bytes, at least one), or 0
// when its first byte is not the start of one. The second byte's range rules out overlong
// forms, surrogates and code points past U+10FFFF.
inline std::size_t utf8_character_length(const unsigned char* text, std::size_t size) {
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
        if (!is_utf8_continuation(text[i])) return 0;
    }
    return length;
}

}  // namespace porope
