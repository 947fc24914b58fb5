// The marks of one 64-byte block byte by byte, in plain loops that the compiler spreads over the
// vector unit, where there is one: for the scans and inline in the copy loop's form over them.
// The tests are made bytes and summed rather than joined with || or chosen with ?:, which the
// compiler would turn into branches or selects. Internal to each file that includes it, as the
// benchmarks build the scans once more without the vectoriser.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "converter/kernels/mark_nibbles.hpp"
#include "converter/kernels/swar.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {
namespace {  // NOLINT(google-build-namespaces)

template <std::size_t... t>
inline unsigned char is_tail(unsigned char byte, std::index_sequence<t...>) {
    return static_cast<unsigned char>(
        (static_cast<unsigned char>(byte == static_cast<unsigned char>(terminators[t][1])) + ...));
}

inline std::uint64_t terminator_starts_of_block(const unsigned char* at) {
    constexpr auto lead = static_cast<unsigned char>(terminator_lead);
    std::array<unsigned char, scan_width> starts{};
    for (std::size_t i = 0; i < scan_width; ++i) {
        const unsigned char tail = is_tail(at[i + 1], std::make_index_sequence<terminator_count>{});
        starts[i] = static_cast<unsigned char>(static_cast<unsigned char>(at[i] == lead) & tail);
    }
    return swar::gathered_mask(starts);
}

// 1 for true: the compares are combined as bytes, which the compiler keeps in vectors.
constexpr unsigned char flag(bool test) {
    return static_cast<unsigned char>(test);
}

using mark_nibbles::utf8_groups;

// Whether a mark of group g ends in at[1] and at[2]: the last bytes of a group differ, so their
// compares sum to 0 or 1.
template <std::size_t g, std::size_t... l>
inline unsigned char in_group(const unsigned char* at, std::index_sequence<l...>) {
    constexpr const auto& group = utf8_groups.groups[g];
    return static_cast<unsigned char>(flag(at[1] == group.second) &
                                      ((flag(at[2] == group.lasts[l]) + ...)));
}

template <std::size_t... g>
inline unsigned char candidate_at(const unsigned char* at, std::index_sequence<g...>) {
    return static_cast<unsigned char>(
        (in_group<g>(at, std::make_index_sequence<utf8_groups.groups[g].count>{}) + ...));
}

inline std::uint64_t utf8_candidates_of_block(const unsigned char* at) {
    std::array<unsigned char, scan_width> candidates{};
    for (std::size_t i = 0; i < scan_width; ++i) {
        candidates[i] = candidate_at(at + i, std::make_index_sequence<utf8_groups.count>{});
    }
    return swar::gathered_mask(candidates);
}

}  // namespace
}  // namespace porope
