// Eight bytes in one 64-bit integer: tests on every byte at once with integer operations, for
// the portable kernels. Each test leaves the high bit of the bytes it holds for and nothing
// else, so its results combine with plain and, or and shifts.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace porope::swar {

using word = std::uint64_t;

inline constexpr word ones = 0x0101010101010101;
inline constexpr word high_bits = 0x8080808080808080;
inline constexpr word low_bits = ~high_bits;

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "bytes are loaded in one of the two byte orders");

constexpr word repeated(unsigned char byte) {
    return ones * byte;
}

constexpr word reversed_bytes(word w) {
    word reversed = 0;
    for (int i = 0; i < 8; ++i) reversed = reversed << 8 | ((w >> (8 * i)) & 0xff);
    return reversed;
}

// Byte i of the text in bits 8i to 8i + 7, whatever the processor's byte order.
inline word load(const char* at) {
    word w = 0;
    std::memcpy(&w, at, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = reversed_bytes(w);
    return w;
}

// The bytes that are zero. Exact: no carry crosses from one byte into the next.
constexpr word zero_bytes(word w) {
    return ~(((w & low_bits) + low_bits) | w) & high_bits;
}

constexpr word bytes_equal(word w, unsigned char byte) {
    return zero_bytes(w ^ repeated(byte));
}

// Moves byte flags n bytes up, from byte i to byte i + n, the top n of the word before coming
// in at the bottom.
template <int n>
constexpr word moved_up(word flags, word flags_before) {
    return flags << (8 * n) | flags_before >> (64 - 8 * n);
}

// Bit i for byte i of the flags, in the low eight bits: one multiply gathers them into the top
// byte, each from its own place, and nothing carries.
constexpr unsigned gathered(word flags) {
    return static_cast<unsigned>(((flags >> 7) * 0x0102040810204080) >> 56);
}

// The same for bytes that are each 0 or 1.
constexpr unsigned gathered_ones(word ones) {
    return static_cast<unsigned>((ones * 0x0102040810204080) >> 56);
}

// Bit i for byte i of 64 bytes that are each 0 or 1.
inline std::uint64_t gathered_mask(const std::array<unsigned char, 64>& bytes) {
    std::uint64_t mask = 0;
    for (std::size_t w = 0; w < 8; ++w) {
        const auto* at = reinterpret_cast<const char*>(bytes.data() + 8 * w);
        mask |= std::uint64_t{gathered_ones(load(at))} << (8 * w);
    }
    return mask;
}

// The bits of candidates whose place passes confirm: the few places a word-at-a-time search
// leaves are looked at one by one.
template <typename Confirm>
std::uint64_t confirmed(std::uint64_t candidates, Confirm confirm) {
    std::uint64_t kept = 0;
    for (; candidates != 0; candidates &= candidates - 1) {
        const int i = std::countr_zero(candidates);
        kept |= std::uint64_t{confirm(i)} << i;
    }
    return kept;
}

static_assert(gathered(0x0000000000000080) == 0x01);
static_assert(gathered(0x8000000000000000) == 0x80);
static_assert(gathered(0x8000800000800080) == 0xa5);
static_assert(gathered_ones(0x0100010000010001) == 0xa5);
static_assert(gathered_ones(0x0101010101010101) == 0xff);
static_assert(zero_bytes(0x00ff0100807f0000) == 0x8000008000008080);
static_assert(bytes_equal(0x0000000081428181, 0x81) == 0x80008080);
static_assert(reversed_bytes(0x0102030405060708) == 0x0807060504030201);

}  // namespace porope::swar
