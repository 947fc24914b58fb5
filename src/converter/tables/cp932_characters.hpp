// The few code page 932 characters that the tables, the messages and the help screen are
// written in, with their Unicode code points: enough to spell all of them in UTF-8 at compile
// time. A table string holding any other double-byte character does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace porope {

struct cp932_character {
    std::uint16_t code;  // lead byte, then trail byte
    char32_t code_point;
};

// In ascending order of code, so that a lookup can stop early and a missing row shows.
// clang-format off
inline constexpr std::array<cp932_character, 133> cp932_characters{{
    {0x8141, 0x3001},  // 、
    {0x8142, 0x3002},  // 。
    {0x8146, 0xff1a},  // ：
    {0x8148, 0xff1f},  // ？
    {0x8149, 0xff01},  // ！
    {0x815b, 0x30fc},  // ー
    {0x8160, 0xff5e},  // ～
    {0x8163, 0x2026},  // …
    {0x8175, 0x300c},  // 「
    {0x8176, 0x300d},  // 」
    {0x819a, 0x2605},  // ★
    {0x81a8, 0x2192},  // →
    {0x829f, 0x3041},  // ぁ
    {0x82a0, 0x3042},  // あ
    {0x82a1, 0x3043},  // ぃ
    {0x82a2, 0x3044},  // い
    {0x82a3, 0x3045},  // ぅ
    {0x82a4, 0x3046},  // う
    {0x82a5, 0x3047},  // ぇ
    {0x82a6, 0x3048},  // え
    {0x82a7, 0x3049},  // ぉ
    {0x82a8, 0x304a},  // お
    {0x82a9, 0x304b},  // か
    {0x82aa, 0x304c},  // が
    {0x82ab, 0x304d},  // き
    {0x82af, 0x3051},  // け
    {0x82b1, 0x3053},  // こ
    {0x82b4, 0x3056},  // ざ
    {0x82b5, 0x3057},  // し
    {0x82b6, 0x3058},  // じ
    {0x82b7, 0x3059},  // す
    {0x82b8, 0x305a},  // ず
    {0x82b9, 0x305b},  // せ
    {0x82ba, 0x305c},  // ぜ
    {0x82bb, 0x305d},  // そ
    {0x82bc, 0x305e},  // ぞ
    {0x82bd, 0x305f},  // た
    {0x82be, 0x3060},  // だ
    {0x82c1, 0x3063},  // っ
    {0x82c2, 0x3064},  // つ
    {0x82c4, 0x3066},  // て
    {0x82c5, 0x3067},  // で
    {0x82c6, 0x3068},  // と
    {0x82c7, 0x3069},  // ど
    {0x82c8, 0x306a},  // な
    {0x82c9, 0x306b},  // に
    {0x82cb, 0x306d},  // ね
    {0x82cc, 0x306e},  // の
    {0x82cd, 0x306f},  // は
    {0x82d7, 0x3079},  // べ
    {0x82d8, 0x307a},  // ぺ
    {0x82d9, 0x307b},  // ほ
    {0x82db, 0x307d},  // ぽ
    {0x82dc, 0x307e},  // ま
    {0x82dd, 0x307f},  // み
    {0x82e0, 0x3082},  // も
    {0x82e1, 0x3083},  // ゃ
    {0x82e2, 0x3084},  // や
    {0x82e3, 0x3085},  // ゅ
    {0x82e5, 0x3087},  // ょ
    {0x82e6, 0x3088},  // よ
    {0x82e7, 0x3089},  // ら
    {0x82e8, 0x308a},  // り
    {0x82e9, 0x308b},  // る
    {0x82eb, 0x308d},  // ろ
    {0x82ed, 0x308f},  // わ
    {0x82f0, 0x3092},  // を
    {0x82f1, 0x3093},  // ん
    {0x8340, 0x30a1},  // ァ
    {0x8341, 0x30a2},  // ア
    {0x8343, 0x30a4},  // イ
    {0x8348, 0x30a9},  // ォ
    {0x8349, 0x30aa},  // オ
    {0x8352, 0x30b3},  // コ
    {0x8355, 0x30b6},  // ザ
    {0x8356, 0x30b7},  // シ
    {0x8358, 0x30b9},  // ス
    {0x8359, 0x30ba},  // ズ
    {0x835f, 0x30c0},  // ダ
    {0x8362, 0x30c3},  // ッ
    {0x8366, 0x30c7},  // デ
    {0x8367, 0x30c8},  // ト
    {0x8368, 0x30c9},  // ド
    {0x836a, 0x30cb},  // ニ
    {0x836d, 0x30ce},  // ノ
    {0x8370, 0x30d1},  // パ
    {0x8374, 0x30d5},  // フ
    {0x8376, 0x30d7},  // プ
    {0x8377, 0x30d8},  // ヘ
    {0x837d, 0x30de},  // マ
    {0x837e, 0x30df},  // ミ
    {0x8381, 0x30e1},  // メ
    {0x8382, 0x30e2},  // モ
    {0x8383, 0x30e3},  // ャ
    {0x8385, 0x30e5},  // ュ
    {0x8387, 0x30e7},  // ョ
    {0x8389, 0x30e9},  // ラ
    {0x838a, 0x30ea},  // リ
    {0x838b, 0x30eb},  // ル
    {0x8393, 0x30f3},  // ン
    {0x88d9, 0x7570},  // 異
    {0x88ea, 0x4e00},  // 一
    {0x88f8, 0x5f15},  // 引
    {0x89bc, 0x4eee},  // 仮
    {0x8a6d, 0x78ba},  // 確
    {0x8ca9, 0x898b},  // 見
    {0x8cea, 0x8a9e},  // 語
    {0x8e67, 0x4f7f},  // 使
    {0x8e77, 0x6307},  // 指
    {0x8e9a, 0x5b57},  // 字
    {0x8ea6, 0x793a},  // 示
    {0x8f49, 0x7d42},  // 終
    {0x8f6f, 0x51fa},  // 出
    {0x8f80, 0x6e96},  // 準
    {0x8f91, 0x66f8},  // 書
    {0x8fed, 0x5e38},  // 常
    {0x9094, 0x6570},  // 数
    {0x91ab, 0x8db3},  // 足
    {0x92e8, 0x5b9a},  // 定
    {0x9378, 0x5ea6},  // 度
    {0x93c7, 0x8aad},  // 読
    {0x93fa, 0x65e5},  // 日
    {0x93fc, 0x5165},  // 入
    {0x9446, 0x8a8d},  // 認
    {0x94f6, 0x5c3e},  // 尾
    {0x9557, 0x6a19},  // 標
    {0x955c, 0x8868},  // 表
    {0x95b6, 0x6587},  // 文
    {0x95d0, 0x7247},  // 片
    {0x96bc, 0x540d},  // 名
    {0x96e7, 0x4e5f},  // 也
    {0x97b9, 0x4e86},  // 了
    {0x97cd, 0x529b},  // 力
}};
// clang-format on
inline constexpr std::size_t cp932_character_count = 133;
static_assert(cp932_characters.size() == cp932_character_count);
static_assert(
    [] {
        for (std::size_t i = 1; i < cp932_character_count; ++i) {
            if (cp932_characters[i - 1].code >= cp932_characters[i].code) return false;
        }
        return true;
    }(),
    "cp932_characters must be sorted by code");

// A lead byte of a double-byte character in code page 932; every other byte stands alone.
constexpr bool is_cp932_lead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

// Not a constant expression for a character missing from the table: such a table string is
// refused by the compiler.
constexpr char32_t cp932_code_point(unsigned char lead, unsigned char trail) {
    const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
    for (const auto& character : cp932_characters) {
        if (character.code == code) return character.code_point;
    }
    throw "a character missing from cp932_characters";
}

}  // namespace porope
