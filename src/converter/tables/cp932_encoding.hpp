// Writing a Unicode character in code page 932, from the table made from iconv(3): the form an
// ending of the user's own takes in Shift_JIS text.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "converter/tables/cp932_encoding_table.hpp"

namespace porope {

static_assert(cp932_blocks.size() == cp932_block_count);
static_assert(
    [] {
        std::size_t codes = 0;
        for (std::size_t i = 0; i < cp932_block_count; ++i) {
            const auto& block = cp932_blocks[i];
            if (block.first % 64 != 0 || block.present == 0) return false;
            if (i > 0 && cp932_blocks[i - 1].first >= block.first) return false;
            const auto present = static_cast<std::size_t>(std::popcount(block.present));
            if (block.codes.size() != 2 * present) return false;
            codes += present;
        }
        return codes == cp932_code_count;
    }(),
    "cp932_blocks: sorted blocks of 64, two bytes for each present code point");

// The code of code_point, lead byte then trail byte, or a single byte below 0x100; nothing when
// code page 932 cannot write it.
constexpr std::optional<std::uint16_t> cp932_code(char32_t code_point) {
    const char32_t first = code_point & ~char32_t{63};
    const auto* block =
        std::lower_bound(cp932_blocks.begin(), cp932_blocks.end(), first,
                         [](const cp932_block& row, char32_t value) { return row.first < value; });
    if (block == cp932_blocks.end() || block->first != first) return std::nullopt;
    const unsigned bit = code_point & 63;
    if ((block->present >> bit & 1) == 0) return std::nullopt;
    const auto index =
        static_cast<std::size_t>(std::popcount(block->present & ((std::uint64_t{1} << bit) - 1)));
    const auto lead = static_cast<unsigned char>(block->codes[2 * index]);
    const auto trail = static_cast<unsigned char>(block->codes[2 * index + 1]);
    return static_cast<std::uint16_t>(lead << 8 | trail);
}

static_assert(cp932_code(0x3042) == 0x82a0);                                  // あ
static_assert(cp932_code(0x301c) == 0x8160 && cp932_code(0xff5e) == 0x8160);  // 〜 and ～
static_assert(cp932_code(0x00a5) == 0x5c);                                    // ¥
static_assert(!cp932_code(0x3094));                                           // ゔ

}  // namespace porope
