// The fixed pieces of generated text, as Shift_JIS bytes; comments give the decoded text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace porope::bench {

// Sentence endings in the mixes that real prose has: single old endings, chains of them, and
// endings that no rule strips.
// clang-format off
inline constexpr std::array<std::string_view, 26> sentence_endings{
    "\x82\xc5\x82\xb7",                      // です
    "\x82\xdc\x82\xb7",                      // ます
    "\x82\xbe\x82\xe6\x82\xcb",              // だよね
    "\x82\xc8\x82\xcc\x82\xc5\x82\xb7",      // なのです
    "\x82\xc5\x82\xb5\x82\xe5\x82\xa4",      // でしょう
    "\x82\xc5\x82\xb7\x82\xe6\x82\xcb",      // ですよね
    "\x82\xc5\x82\xb7\x82\xed",              // ですわ
    "\x82\xc8\x82\xcc",                      // なの
    "\x82\xe6",                              // よ
    "\x82\xcb",                              // ね
    "\x82\xbe\x82\xd7",                      // だべ
    "\x82\xb6\x82\xe1\x82\xf1",              // じゃん
    "\x82\xb4\x82\xdc\x82\xb7",              // ざます
    "\x82\xbb\x82\xa4\x82\xa9\x82\xb5\x82\xe7",  // そうかしら
    "\x82\xc7\x82\xa4\x82\xa9\x82\xb5\x82\xe7",  // どうかしら
    "\x82\xc8\x82\xa0",                      // なあ
    "\x82\xbe\x82\xbc",                      // だぞ
    "\x82\xbe\x82\xba",                      // だぜ
    "\x82\xad\x82\xbe\x82\xb3\x82\xa2\x82\xdc\x82\xb9",  // くださいませ
    "\x82\xc5\x82\xa0\x82\xe9",              // である
    "\x82\xb2\x82\xb4\x82\xa2\x82\xdc\x82\xb7",  // ございます
    "\x82\xc8\x82\xe8",                      // なり
    "\x82\xb8\x82\xe7",                      // ずら
    "\x82\xc9\x82\xe1\x82\xf1",              // にゃん
    "\x82\xe6\x81\x60",                      // よ～
    "\x82\xc5\x82\xb7\x82\xc1",              // ですっ
};
// clang-format on
inline constexpr std::size_t sentence_ending_count = 26;
static_assert(sentence_endings.size() == sentence_ending_count);

// The marks, repeated by how often prose uses them. A closing quote comes only after an opening
// one, so it is not in this list.
// clang-format off
inline constexpr std::array<std::string_view, 10> sentence_marks{
    "\x81\x42", "\x81\x42", "\x81\x42", "\x81\x42", "\x81\x42", "\x81\x42",  // 。
    "\x81\x49",  // ！
    "\x81\x48",  // ？
    "\x81\x63",  // …
    "\x81\x63\x81\x63",  // ……
};
// clang-format on
inline constexpr std::size_t sentence_mark_count = 10;
static_assert(sentence_marks.size() == sentence_mark_count);

inline constexpr std::string_view open_quote = "\x81\x75";   // 「
inline constexpr std::string_view close_quote = "\x81\x76";  // 」
inline constexpr std::string_view comma = "\x81\x41";        // 、
inline constexpr std::string_view long_vowel = "\x81\x5b";   // ー

// Two-byte old endings that chain without end: any sequence of them is stripped whole.
// clang-format off
inline constexpr std::array<std::string_view, 9> chain_links{
    "\x82\xc8",  // な
    "\x82\xcc",  // の
    "\x82\xcb",  // ね
    "\x82\xe6",  // よ
    "\x82\xed",  // わ
    "\x82\xbc",  // ぞ
    "\x82\xba",  // ぜ
    "\x82\xc1",  // っ
    "\x81\x60",  // ～
};
// clang-format on
inline constexpr std::size_t chain_link_count = 9;
static_assert(chain_links.size() == chain_link_count);

// Two-byte texts for segments of four bytes: with an old ending and without.
// clang-format off
inline constexpr std::array<std::string_view, 6> short_words{
    "\x82\xc8",  // な
    "\x82\xe6",  // よ
    "\x89\x4a",  // 雨
    "\x96\x7b",  // 本
    "ab",
    "\x82\xa0",  // あ
};
// clang-format on
inline constexpr std::size_t short_word_count = 6;
static_assert(short_words.size() == short_word_count);

}  // namespace porope::bench
