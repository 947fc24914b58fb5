// The marks told apart by the low nibble of their last byte, for the vector steps that look a
// byte up by its low nibble (AVX2, NEON, WebAssembly SIMD128) and for the confirm of a place that
// holds a UTF-8 mark's last two bytes: each mark's last byte has a low nibble of its own, so that
// nibble names the one mark a place can end. A nibble that no last byte has looks up a byte of
// another low nibble, which nothing equals.
#pragma once

#include <array>
#include <cstddef>

#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_tables.hpp"

namespace porope::mark_nibbles {

constexpr std::size_t utf8_mark_size = 3;

// Shift_JIS: the second byte of the terminator whose second byte has each low nibble.
constexpr std::array<unsigned char, 16> tail_by_low_nibble = [] {
    std::array<unsigned char, 16> tails{};
    for (std::size_t nibble = 0; nibble < 16; ++nibble) {
        tails[nibble] = static_cast<unsigned char>(nibble ^ 1);
    }
    for (auto t : terminators) {
        const auto tail = static_cast<unsigned char>(t[1]);
        tails[tail & 15] = tail;
    }
    return tails;
}();
static_assert(
    [] {
        for (auto t : terminators) {
            if (tail_by_low_nibble[static_cast<unsigned char>(t[1]) & 15] !=
                static_cast<unsigned char>(t[1])) {
                return false;
            }
        }
        return true;
    }(),
    "two terminators' second bytes share a low nibble");

// UTF-8: the three bytes of the mark whose last byte has each low nibble.
struct mark_bytes {
    std::array<unsigned char, 16> first{};
    std::array<unsigned char, 16> second{};
    std::array<unsigned char, 16> last{};
};

constexpr mark_bytes marks_by_low_nibble = [] {
    mark_bytes bytes;
    for (std::size_t nibble = 0; nibble < 16; ++nibble) {
        bytes.last[nibble] = static_cast<unsigned char>(nibble ^ 1);
    }
    for (auto mark : utf8_terminators) {
        const auto nibble = static_cast<unsigned char>(mark[2]) & 15;
        bytes.first[nibble] = static_cast<unsigned char>(mark[0]);
        bytes.second[nibble] = static_cast<unsigned char>(mark[1]);
        bytes.last[nibble] = static_cast<unsigned char>(mark[2]);
    }
    return bytes;
}();
static_assert(
    [] {
        for (auto mark : utf8_terminators) {
            const auto last = static_cast<unsigned char>(mark[utf8_mark_size - 1]);
            if (marks_by_low_nibble.last[last & 15] != last) return false;
        }
        return true;
    }(),
    "two marks' last bytes share a low nibble");

// For the steps that cannot look a byte up by its low nibble (SSE2, and the byte loops that the
// compiler vectorises), which compare with each byte instead: the distinct second bytes of the
// UTF-8 marks, each with the last bytes of the marks that have it, so that a place holds a mark's
// last two bytes where its second byte is a group's and its last byte one of the group's.
struct second_byte_group {
    unsigned char second = 0;
    std::array<unsigned char, terminator_count> lasts{};
    std::size_t count = 0;
};

struct second_byte_groups {
    std::array<second_byte_group, terminator_count> groups{};
    std::size_t count = 0;
};

constexpr second_byte_groups utf8_groups = [] {
    second_byte_groups by_second;
    for (auto mark : utf8_terminators) {
        const auto second = static_cast<unsigned char>(mark[1]);
        std::size_t g = 0;
        while (g < by_second.count && by_second.groups[g].second != second) ++g;
        if (g == by_second.count) by_second.groups[by_second.count++].second = second;
        auto& group = by_second.groups[g];
        group.lasts[group.count++] = static_cast<unsigned char>(mark[2]);
    }
    return by_second;
}();

// Whether a candidate place, which holds the last two bytes of one mark, also holds its first
// byte: the low nibble of the last byte names the mark of the mark its last byte names.
inline bool is_utf8_mark_start(const char* at) {
    const auto last = static_cast<unsigned char>(at[utf8_mark_size - 1]);
    return static_cast<unsigned char>(at[0]) == marks_by_low_nibble.first[last & 15];
}

}  // namespace porope::mark_nibbles
