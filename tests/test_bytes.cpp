/*
 * Turns spaced hex text into bytes and back, and repeats a piece of text. Input that is not hex
 * throws, so a mistyped constant fails its test instead of yielding wrong bytes.
 */
#include "test_bytes.hpp"

#include <stdexcept>

namespace porope::test {
namespace {

int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("not a hex digit");
}

}  // namespace

std::string hex(std::string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // The checked at() throws when the last digit has no partner, and a space between two
        // digits of a byte throws in nibble.
        bytes.push_back(static_cast<char>(nibble(text[at]) * 16 + nibble(text.at(at + 1))));
        at += 2;
    }
    return bytes;
}

std::string to_hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        // Without the cast a byte from 80 up could be negative and index outside digits.
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) text.push_back(' ');
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 15]);
    }
    return text;
}

std::string repeat(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text.append(piece);
    return text;
}

}  // namespace porope::test
