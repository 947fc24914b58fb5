#include "utf8_text.hpp"

#include <array>
#include <string_view>

#include "test_bytes.hpp"

namespace porope::test {
namespace {

// clang-format off
constexpr auto pieces = std::to_array<std::string_view>({
    "e2 80 a6",           // …
    "e3 80 82",           // 。
    "ef bc 81",           // ！
    "e3 80 8d",           // 」
    "ef bc 9f",           // ？
    "e3 00 80 82",        // 。 with a 00 inside
    "ef bc 00 9f",        // ？ with a 00 inside
    "e2 80 00 a6",        // … with a 00 inside
    "e3 80",              // the first two bytes of 。 and 」
    "82",                 // the last byte of 。
    "e3 81 a7 e3 81 99",  // です
    "e3 81 aa e3 81 ae",  // なの
    "e3 81 aa",           // な
    "e3 81 ad",           // ね
    "e3 81 9d e3 81 86 e3 81 8b e3 81 97 e3 82 89",  // そうかしら
    "e3 81 ab e3 82 83",  // にゃ
    "e3 81 bf e3 82 83 ef bd 9e",  // みゃ～
    "e3 81 bf e3 82 83 e3 80 9c",  // みゃ〜
    "e3 83 9f e3 83 a3 e3 80 9c",  // ミャ〜
    "ef bd 9e",           // ～
    "e3 80 9c",           // 〜
    "e4 b9 9f",           // 也
    "e9 9b a8",           // 雨
    "e3 83 86 e3 82 b9 e3 83 88",  // テスト
    "61",                 // a
    "42",                 // B
    "ef bd b1",           // ｱ
    "ef be 88",           // ﾈ
    "c3 a9",              // é
    "f0 9f 98 80",        // 😀
    "f0 9f 00 98 80",     // 😀 with a 00 inside
    "f0 a0 ae b7",        // 𠮷
    "ef bb bf",           // byte-order mark
    "80",                 // lone continuation byte
    "bf",                 // lone continuation byte
    "e3 81",              // あ cut off
    "f0 9f 98",           // 😀 cut off
    "e3",                 // a lead byte alone
    "c0 80",              // overlong 00
    "e0 80 82",           // overlong
    "ed a0 80",           // surrogate d800
    "f4 90 80 80",        // past 10ffff
    "ff",                 // never in UTF-8
    "82 c5 82 b7",        // です in Shift_JIS
    "81 42",              // 。 in Shift_JIS
    "00",
    "0d",
    "0a",
    "0a 0a",
    "20",
});
// clang-format on
static_assert(pieces.size() == 50);

}  // namespace

std::string utf8_random_text(std::mt19937& random, std::size_t count) {
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += hex(pieces.at(pick(random)));
    return text;
}

}  // namespace porope::test
