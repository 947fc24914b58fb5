#include "soak/sjis_text_generator.hpp"

#include <array>
#include <cstring>

namespace porope::test {
namespace {

// clang-format off
constexpr std::array<std::string_view, 36> words{
    "\x8d\xa1\x93\xfa",                  // 今日
    "\x93\x56\x8b\x43",                  // 天気
    "\x8c\xe1\x94\x79",                  // 吾輩
    "\x94\x4c",                          // 猫
    "\x96\xbc\x91\x4f",                  // 名前
    "\x82\xdc\x82\xbe",                  // まだ
    "\x96\xb3\x82\xa2",                  // 無い
    "\x8a\x77\x8d\x5a",                  // 学校
    "\x90\xe6\x90\xb6",                  // 先生
    "\x96\x7b\x93\x96",                  // 本当
    "\x82\xc6\x82\xc4\x82\xe0",          // とても
    "\x90\xc3\x82\xa9",                  // 静か
    "\x96\xe9",                          // 夜
    "\x89\x4a",                          // 雨
    "\x8a\x43",                          // 海
    "\x8e\x52",                          // 山
    "\x91\x96\x82\xe9",                  // 走る
    "\x90\x48\x82\xd7\x82\xe9",          // 食べる
    "\x8c\xa9\x82\xbd",                  // 見た
    "\x8c\xbe\x82\xc1\x82\xbd",          // 言った
    "\x8e\x76\x82\xa4",                  // 思う
    "\x93\x8c\x8b\x9e",                  // 東京
    "\x93\x64\x8e\xd4",                  // 電車
    "\x97\x46\x92\x42",                  // 友達
    "\x83\x89\x81\x5b\x83\x81\x83\x93",  // ラーメン
    "\x83\x52\x81\x5b\x83\x71\x81\x5b",  // コーヒー
    "\x83\x4a\x83\x5e\x83\x4a\x83\x69",  // カタカナ
    "\x82\xcd",                          // は
    "\x82\xaa",                          // が
    "\x82\xf0",                          // を
    "\x82\xc9",                          // に
    "\x82\xc5",                          // で
    "\x82\xc6",                          // と
    "\x82\xe0",                          // も
    "\x82\xa9\x82\xe7",                  // から
    "\x82\xdc\x82\xc5",                  // まで
};
inline constexpr std::size_t word_count = 36;
static_assert(words.size() == word_count);

// Old endings, chains of them, and endings that no rule strips.
constexpr std::array<std::string_view, 22> endings{
    "\x82\xc5\x82\xb7",                          // です
    "\x82\xdc\x82\xb7",                          // ます
    "\x82\xdc\x82\xb9",                          // ませ
    "\x82\xbe\x82\xe6",                          // だよ
    "\x82\xcb",                                  // ね
    "\x82\xe6",                                  // よ
    "\x82\xc8",                                  // な
    "\x82\xcc",                                  // の
    "\x82\xed",                                  // わ
    "\x82\xbc",                                  // ぞ
    "\x82\xc1",                                  // っ
    "\x82\xb6\x82\xe1\x82\xf1",                  // じゃん
    "\x82\xc5\x82\xb5\x82\xe5\x82\xa4",          // でしょう
    "\x82\xbb\x82\xa4\x82\xa9\x82\xb5\x82\xe7",  // そうかしら
    "\x82\xc7\x82\xa4\x82\xa9\x82\xb5\x82\xe7",  // どうかしら
    "\x82\xc8\x82\xcc\x82\xc5\x82\xb7",          // なのです
    "\x82\xc5\x82\xb7\x82\xe6\x82\xcb\x81\x60",  // ですよね～
    "\x82\xc9\x82\xe1",                          // にゃ
    "\x83\x6a\x83\x83\x83\x93",                  // ニャン
    "\x96\xe7",                                  // 也
    "\x82\xbe\x82\xd7",                          // だべ
    "\x82\xb2\x82\xb4\x82\xe9",                  // ござる
};
inline constexpr std::size_t ending_count = 22;
static_assert(endings.size() == ending_count);

constexpr std::array<std::string_view, 5> marks{
    "\x81\x63",  // …
    "\x81\x42",  // 。
    "\x81\x49",  // ！
    "\x81\x76",  // 」
    "\x81\x48",  // ？
};
inline constexpr std::size_t mark_count = 5;
static_assert(marks.size() == mark_count);

// Rare pieces between words.
constexpr std::array<std::string_view, 6> asides{
    "\x0a",              // line feed
    "\x81\x41",          // 、
    "\x81\x40",          // full-width space
    "porope 2.7.2",      // ASCII
    "\xc8\xad\xb0\xdd",  // ﾈｭｰﾝ, half-width katakana
    {"\x00", 1},         // a byte 00, which the converter drops
};
inline constexpr std::size_t aside_count = 6;
static_assert(asides.size() == aside_count);
// clang-format on

constexpr std::string_view line_feed = "\x0a";

}  // namespace

// xorshift64*: small, fast and the same everywhere.
std::size_t sjis_text_generator::below(std::size_t bound) {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::size_t>(((state_ * 0x2545F4914F6CDD1DULL) >> 32) % bound);
}

// A sentence: a line feed before one sentence in four, 1 to 12 words with now and then an
// aside among them, 0 to 3 endings and a mark. No sentence reaches 200 bytes.
std::string_view sjis_text_generator::next_piece() {
    if (words_left_ == 0 && !mark_due_) {
        words_left_ = 1 + below(12);
        endings_left_ = below(4);
        mark_due_ = true;
        if (below(4) == 0) return line_feed;
    }
    if (words_left_ > 0) {
        --words_left_;
        if (below(64) == 0) return asides[below(aside_count)];
        return words[below(word_count)];
    }
    if (endings_left_ > 0) {
        --endings_left_;
        return endings[below(ending_count)];
    }
    mark_due_ = false;
    return marks[below(mark_count)];
}

std::size_t sjis_text_generator::read(char* data, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        if (rest_.empty()) {
            const bool sentence_done = words_left_ == 0 && !mark_due_;
            if (sentence_done && produced_ >= wanted_) break;
            rest_ = next_piece();
            produced_ += rest_.size();
        }
        const auto taken = rest_.size() < size - filled ? rest_.size() : size - filled;
        std::memcpy(data + filled, rest_.data(), taken);
        filled += taken;
        rest_.remove_prefix(taken);
    }
    return filled;
}

}  // namespace porope::test
