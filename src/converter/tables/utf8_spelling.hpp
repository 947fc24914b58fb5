// Spelling the Shift_JIS strings of the tables and messages in UTF-8, at compile time: each
// list of strings becomes one pool of bytes with a view of each string into it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "converter/tables/cp932_characters.hpp"

namespace porope {

// A string to spell, and whether its ～ (FF5E) is to be written as 〜 (301C) instead.
struct utf8_spelling {
    std::string_view shift_jis;
    bool wave_dash = false;
};

inline constexpr char32_t fullwidth_tilde = 0xff5e;  // ～, what 81 60 decodes to
inline constexpr char32_t wave_dash = 0x301c;        // 〜, what most input methods type

// The characters of a Shift_JIS string, one by one: ASCII, half-width katakana and the
// double-byte characters of cp932_characters.
template <typename Visit>
constexpr void for_each_code_point(std::string_view shift_jis, Visit visit) {
    for (std::size_t at = 0; at < shift_jis.size(); ++at) {
        const auto byte = static_cast<unsigned char>(shift_jis[at]);
        if (byte < 0x80) {
            visit(char32_t{byte});
        } else if (byte >= 0xa1 && byte <= 0xdf) {
            visit(char32_t{0xff61u + (byte - 0xa1u)});
        } else if (is_cp932_lead(byte) && at + 1 < shift_jis.size()) {
            visit(cp932_code_point(byte, static_cast<unsigned char>(shift_jis[++at])));
        } else {
            throw "not a character of code page 932";
        }
    }
}

constexpr std::size_t utf8_length(char32_t code_point) {
    return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 bytes of code_point at out; returns the end.
constexpr char* put_utf8(char32_t code_point, char* out) {
    const std::size_t length = utf8_length(code_point);
    if (length == 1) {
        *out++ = static_cast<char>(code_point);
        return out;
    }
    constexpr unsigned char lead_marks[] = {0, 0, 0xc0, 0xe0, 0xf0};
    *out++ = static_cast<char>(lead_marks[length] | (code_point >> (6 * (length - 1))));
    for (std::size_t i = length - 1; i-- > 0;) {
        *out++ = static_cast<char>(0x80 | ((code_point >> (6 * i)) & 0x3f));
    }
    return out;
}

constexpr char32_t spelled(char32_t code_point, bool as_wave_dash) {
    return as_wave_dash && code_point == fullwidth_tilde ? wave_dash : code_point;
}

template <std::size_t count>
constexpr std::size_t utf8_pool_size(const std::array<utf8_spelling, count>& strings) {
    std::size_t size = 0;
    for (const auto& string : strings) {
        for_each_code_point(string.shift_jis,
                            [&](char32_t c) { size += utf8_length(spelled(c, string.wave_dash)); });
    }
    return size;
}

// The strings end to end; string i is bytes[offsets[i], offsets[i + 1]).
template <std::size_t size, std::size_t count>
struct string_pool {
    std::array<char, size + 1> bytes{};  // one more, so that a pool of empty strings has an array
    std::array<std::size_t, count + 1> offsets{};

    constexpr std::string_view operator[](std::size_t i) const {
        return {bytes.data() + offsets[i], offsets[i + 1] - offsets[i]};
    }
};

template <std::size_t size, std::size_t count>
constexpr string_pool<size, count> make_utf8_pool(const std::array<utf8_spelling, count>& strings) {
    string_pool<size, count> pool;
    char* out = pool.bytes.data();
    for (std::size_t i = 0; i < count; ++i) {
        pool.offsets[i] = static_cast<std::size_t>(out - pool.bytes.data());
        for_each_code_point(strings[i].shift_jis, [&](char32_t c) {
            out = put_utf8(spelled(c, strings[i].wave_dash), out);
        });
    }
    pool.offsets[count] = static_cast<std::size_t>(out - pool.bytes.data());
    return pool;
}

template <std::size_t count>
constexpr std::array<utf8_spelling, count> plain_spellings(
    const std::array<std::string_view, count>& strings) {
    std::array<utf8_spelling, count> spellings{};
    for (std::size_t i = 0; i < count; ++i) spellings[i] = {strings[i]};
    return spellings;
}

// The UTF-8 form of a constant array of Shift_JIS strings: views into a pool of bytes that
// lives as long as the program.
template <const auto& shift_jis_strings>
struct utf8_spelled {
    static constexpr auto spellings = plain_spellings(shift_jis_strings);
    static constexpr auto pool = make_utf8_pool<utf8_pool_size(spellings)>(spellings);
    static constexpr std::size_t count = spellings.size();
    static constexpr auto views = [] {
        std::array<std::string_view, count> strings{};
        for (std::size_t i = 0; i < count; ++i) strings[i] = pool[i];
        return strings;
    }();
};

}  // namespace porope
