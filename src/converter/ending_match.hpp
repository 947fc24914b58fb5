// Whether a row's old ending is the tail of a text: one or two masked 8-byte compares, no call.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "converter/ending_index.hpp"

namespace porope::ending_match {

// An old ending as an 8-byte load of the text's last eight bytes sees it: its last eight bytes
// (all of it when shorter) with a mask for its length, and the bytes before those as a load
// from where the ending starts. A text too short for the 8-byte load is matched by a load of
// just the ending's size: whole.
struct packed_ending {
    std::uint64_t tail = 0;
    std::uint64_t tail_mask = 0;
    std::uint64_t head = 0;
    std::uint64_t head_mask = 0;
    std::uint64_t whole = 0;
};

constexpr unsigned shift_of(std::size_t index) {
    const auto place = std::endian::native == std::endian::little ? index : 7 - index;
    return static_cast<unsigned>(8 * place);
}

constexpr std::uint64_t byte_at(std::string_view text, std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(text[i])} << shift_of(i % 8);
}

template <typename encoding>
inline constexpr auto packed_endings = [] {
    std::array<packed_ending, encoding::rules.size()> packed{};
    for (std::size_t row = 0; row < row_index<encoding>::sentinel_row; ++row) {
        const auto old = encoding::rules[row].old_ending;
        const std::size_t size = old.size();
        const std::size_t tail_size = size < 8 ? size : 8;
        for (std::size_t i = 8 - tail_size; i < 8; ++i) {
            const auto byte = static_cast<unsigned char>(old[size - 8 + i]);
            packed[row].tail |= std::uint64_t{byte} << shift_of(i);
            packed[row].tail_mask |= std::uint64_t{0xff} << shift_of(i);
        }
        for (std::size_t i = 0; i + 8 < size; ++i) {
            packed[row].head |= byte_at(old, i);
            packed[row].head_mask |= std::uint64_t{0xff} << shift_of(i);
        }
        for (std::size_t i = 0; i < size && i < 8; ++i) packed[row].whole |= byte_at(old, i);
    }
    // Eight 00 bytes, which the converter never sees: the sentinel row's tail matches no text.
    packed[row_index<encoding>::sentinel_row].tail_mask = ~std::uint64_t{0};
    return packed;
}();

template <typename T>
T load(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <std::size_t size>
std::uint64_t load_bytes(const char* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, size);
    return value;
}

// The last size bytes before end, fewer than eight, as packed_ending::whole holds them.
inline std::uint64_t load_short(const char* end, std::size_t size) {
    switch (size) {
        case 1: return load_bytes<1>(end - 1);
        case 2: return load_bytes<2>(end - 2);
        case 3: return load_bytes<3>(end - 3);
        case 4: return load_bytes<4>(end - 4);
        case 5: return load_bytes<5>(end - 5);
        case 6: return load_bytes<6>(end - 6);
        default: return load_bytes<7>(end - 7);
    }
}

// One masked 8-byte compare (two for endings longer than eight bytes), or one short load; no
// call. The row's old ending fits in the text.
template <typename encoding>
[[gnu::always_inline]] inline bool tail_is(std::string_view text, std::size_t row) {
    const auto size = encoding::rules[row].old_ending.size();
    const char* end = text.data() + text.size();
    const auto& packed = packed_endings<encoding>[row];
    if (text.size() < 8) return load_short(end, size) == packed.whole;
    if (((load<std::uint64_t>(end - 8) ^ packed.tail) & packed.tail_mask) != 0) return false;
    return size <= 8 || ((load<std::uint64_t>(end - size) ^ packed.head) & packed.head_mask) == 0;
}

// Whether the last eight bytes of a text of at least eight bytes are those of the row's old
// ending, without a branch: a predictor cannot learn which segments of prose end in an old
// ending. A longer ending may still differ before them.
template <typename encoding>
[[gnu::always_inline]] inline bool last_eight_are(std::string_view text, std::size_t row) {
    const auto& packed = packed_endings<encoding>[row];
    const auto last = load<std::uint64_t>(text.data() + text.size() - 8);
    return ((last ^ packed.tail) & packed.tail_mask) == 0;
}

}  // namespace porope::ending_match
