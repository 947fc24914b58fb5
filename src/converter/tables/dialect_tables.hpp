// The vocabulary of the converter: old endings, terminating marks and cat-like
// endings, all as Shift_JIS bytes. Comments give the decoded text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace porope {

struct ending_rule {
    std::string_view old_ending;   // stripped where it stands right in front of a terminator
    std::string_view replacement;  // put where the old ending stood
};

// Rows are tried in order and the first match wins, so an ending that is the tail of another
// (みゃ～ and ～, だべ and べ, なの and の) comes after it. The last row is the sentinel: its empty
// old ending matches everywhere and ends the stripping.
// clang-format off
inline constexpr std::array ending_rules{
    ending_rule{"\x82\xbb\x82\xa4\x82\xa9\x82\xb5\x82\xe7", "\x82\xbb\x82\xa4\x82\xa9"},  // そうかしら → そうか
    ending_rule{"\x82\xc7\x82\xa4\x82\xa9\x82\xb5\x82\xe7", "\x82\xc7\x82\xa4\x82\xa9"},  // どうかしら → どうか
    ending_rule{"\x82\xc5\x82\xb5\x82\xe5\x82\xa4", ""},  // でしょう
    ending_rule{"\x82\xb4\x82\xdc\x82\xb7", ""},          // ざます
    ending_rule{"\x83\x55\x83\x7d\x83\x58", ""},          // ザマス
    ending_rule{"\x82\xb6\x82\xe1\x82\xf1", ""},          // じゃん
    ending_rule{"\x82\xc9\x82\xe1\x82\xa0", ""},          // にゃあ
    ending_rule{"\x83\x6a\x83\x83\x83\x41", ""},          // ニャア
    ending_rule{"\x82\xc9\x82\xe1\x82\xf1", ""},          // にゃん
    ending_rule{"\x83\x6a\x83\x83\x83\x93", ""},          // ニャン
    ending_rule{"\x82\xc5\x82\xa0\x82\xe9", ""},          // である
    ending_rule{"\x82\xdd\x82\xe1\x81\x60", ""},          // みゃ～
    ending_rule{"\x83\x7e\x83\x83\x81\x60", ""},          // ミャ～
    ending_rule{"\x82\xb6\x82\xe1", ""},                  // じゃ
    ending_rule{"\x82\xb8\x82\xe7", ""},                  // ずら
    ending_rule{"\x83\x59\x83\x89", ""},                  // ズラ
    ending_rule{"\x82\xbe\x82\xb7", ""},                  // だす
    ending_rule{"\x83\x5f\x83\x58", ""},                  // ダス
    ending_rule{"\x82\xbe\x82\xd7", ""},                  // だべ
    ending_rule{"\x82\xc5\x82\xb7", ""},                  // です
    ending_rule{"\x82\xc8\x82\xa0", ""},                  // なあ
    ending_rule{"\x82\xc8\x82\xcc", ""},                  // なの
    ending_rule{"\x82\xc8\x82\xe8", ""},                  // なり
    ending_rule{"\x96\xe7", ""},                          // 也
    ending_rule{"\x82\xc9\x82\xe1", ""},                  // にゃ
    ending_rule{"\x83\x6a\x83\x83", ""},                  // ニャ
    ending_rule{"\x82\xc9\x82\xe3", ""},                  // にゅ
    ending_rule{"\x83\x6a\x83\x85", ""},                  // ニュ
    ending_rule{"\x82\xc9\x82\xe5", ""},                  // にょ
    ending_rule{"\x83\x6a\x83\x87", ""},                  // ニョ
    ending_rule{"\x82\xdc\x82\xb9", ""},                  // ませ
    ending_rule{"\x82\xdd\x82\xe1", ""},                  // みゃ
    ending_rule{"\x83\x7e\x83\x83", ""},                  // ミャ
    ending_rule{"\x81\x60", ""},                          // ～
    ending_rule{"\x82\x9f", ""},                          // ぁ
    ending_rule{"\x82\xa1", ""},                          // ぃ
    ending_rule{"\x82\xa3", ""},                          // ぅ
    ending_rule{"\x82\xa5", ""},                          // ぇ
    ending_rule{"\x82\xa7", ""},                          // ぉ
    ending_rule{"\x82\xba", ""},                          // ぜ
    ending_rule{"\x82\xbc", ""},                          // ぞ
    ending_rule{"\x82\xc1", ""},                          // っ
    ending_rule{"\x83\x62", ""},                          // ッ
    ending_rule{"\x82\xc8", ""},                          // な
    ending_rule{"\x82\xcc", ""},                          // の
    ending_rule{"\x82\xcb", ""},                          // ね
    ending_rule{"\x82\xd7", ""},                          // べ
    ending_rule{"\x82\xe6", ""},                          // よ
    ending_rule{"\x82\xed", ""},                          // わ
    ending_rule{"", ""},                                  // sentinel
};
// clang-format on
inline constexpr std::size_t rule_count = 50;
static_assert(ending_rules.size() == rule_count);

// Every terminator is two bytes and starts with 81, so "does the segment end with a terminator"
// is a test of its last two bytes.
// clang-format off
inline constexpr std::array<std::string_view, 5> terminators{
    "\x81\x63",  // …
    "\x81\x42",  // 。
    "\x81\x49",  // ！
    "\x81\x76",  // 」
    "\x81\x48",  // ？
};
// clang-format on
inline constexpr std::size_t terminator_count = 5;
static_assert(terminators.size() == terminator_count);
inline constexpr char terminator_lead = '\x81';

// Columns: the option word that selects the row, the hiragana ending, the katakana ending.
// Row order is the order of the help screen; the row number is the ending choice.
inline constexpr std::size_t option_word_column = 0;
inline constexpr std::size_t hiragana_column = 1;
inline constexpr std::size_t katakana_column = 2;
// clang-format off
inline constexpr std::array<std::array<std::string_view, 3>, 8> ending_options{{
    {"\x2d\x6e\x79\x61",         "\x82\xc9\x82\xe1",         "\x83\x6a\x83\x83"},          // -nya    にゃ   ニャ
    {"\x2d\x6e\x79\x61\x68",     "\x82\xc9\x82\xe1\x81\x60", "\x83\x6a\x83\x83\x81\x60"},  // -nyah   にゃ～ ニャ～
    {"\x2d\x6e\x79\x61\x6e\x6f", "\x82\xc9\x82\xe1\x82\xcc", "\x83\x6a\x83\x83\x83\x6d"},  // -nyano  にゃの ニャノ
    {"\x2d\x6e\x79\x61\x6e",     "\x82\xc9\x82\xe1\x82\xf1", "\x83\x6a\x83\x83\x83\x93"},  // -nyan   にゃん ニャン
    {"\x2d\x6e\x79\x75",         "\x82\xc9\x82\xe3",         "\x83\x6a\x83\x85"},          // -nyu    にゅ   ニュ
    {"\x2d\x6e\x79\x6f",         "\x82\xc9\x82\xe5",         "\x83\x6a\x83\x87"},          // -nyo    にょ   ニョ
    {"\x2d\x6d\x79\x61",         "\x82\xdd\x82\xe1",         "\x83\x7e\x83\x83"},          // -mya    みゃ   ミャ
    {"\x2d\x6d\x79\x61\x68",     "\x82\xdd\x82\xe1\x81\x60", "\x83\x7e\x83\x83\x81\x60"},  // -myah   みゃ～ ミャ～
}};
// clang-format on
inline constexpr std::size_t option_count = 8;
static_assert(ending_options.size() == option_count);

inline constexpr int default_ending_choice = 0;
inline constexpr int hiragana_form = 1;
inline constexpr int katakana_form = 2;

// The ending in use: row ending_choice, column ending_form (1 hiragana, 2 katakana).
constexpr std::string_view current_ending(int ending_choice, int ending_form) {
    return ending_options.at(static_cast<std::size_t>(ending_choice))
        .at(static_cast<std::size_t>(ending_form));
}

}  // namespace porope
