// Whether a row's old ending is the tail of a text: one or two masked 8-byte compares, no call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "converter/rule_table.hpp"

namespace porope::ending_match {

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

// One masked 8-byte compare (two for endings longer than eight bytes, more past sixteen), or one
// short load; no call. The old ending fits in the text.
[[gnu::always_inline]] inline bool tail_is(const packed_ending& packed, std::string_view old,
                                           std::string_view text) {
    const auto size = old.size();
    const char* end = text.data() + text.size();
    if (text.size() < 8) return load_short(end, size) == packed.whole;
    if (((load<std::uint64_t>(end - 8) ^ packed.tail) & packed.tail_mask) != 0) return false;
    if (size <= 8) return true;
    if (size <= 16) [[likely]] {
        return ((load<std::uint64_t>(end - size) ^ packed.head) & packed.head_mask) == 0;
    }
    return std::memcmp(end - size, old.data(), size - 8) == 0;
}

// Whether the last eight bytes of a text of at least eight bytes are those of the old ending,
// without a branch: a predictor cannot learn which segments of prose end in an old ending. A
// longer ending may still differ before them.
[[gnu::always_inline]] inline bool last_eight_are(const packed_ending& packed,
                                                  std::string_view text) {
    const auto last = load<std::uint64_t>(text.data() + text.size() - 8);
    return ((last ^ packed.tail) & packed.tail_mask) == 0;
}

}  // namespace porope::ending_match
