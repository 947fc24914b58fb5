// UTF-8 test text for the converter's UTF-8 mode, built from the pieces where it can go wrong.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace porope::test {

// pieces random pieces: the five marks, whole and with a 00 inside, and their halves; old
// endings with ～ and with 〜; kana, kanji, ASCII, half-width katakana, a 4-byte emoji, whole
// and with a 00 inside; bytes that are not well-formed UTF-8 (lone continuation bytes, cut-off
// sequences, the overlong c0 80, the surrogate ed a0 80, f4 90 80 80 past 10ffff, ff,
// Shift_JIS です); 00, carriage return, line feed and a byte-order mark.
std::string utf8_random_text(std::mt19937& random, std::size_t pieces);

}  // namespace porope::test
