#include "converter/ending_rewriter.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "converter/dialect_tables.hpp"
#include "converter/table_checks.hpp"

namespace porope {
namespace {

constexpr std::size_t sentinel_row = rule_count - 1;

// For each byte value, the rows (as a bit mask, lowest row first) whose old ending ends in that
// byte. Only those rows can match, and scanning their bits in ascending order keeps row order.
constexpr std::array<std::uint64_t, 256> rows_by_last_byte = [] {
    std::array<std::uint64_t, 256> rows{};
    for (std::size_t row = 0; row < sentinel_row; ++row) {
        const auto last = static_cast<unsigned char>(ending_rules[row].old_ending.back());
        rows[last] |= std::uint64_t{1} << row;
    }
    return rows;
}();

// Old endings are 2 to 10 bytes long; a comparison of a constant size compiles to a few loads.
template <std::size_t size>
bool same_bytes(const char* a, const char* b) {
    return std::memcmp(a, b, size) == 0;
}

bool tail_is(std::string_view text, std::string_view old) {
    if (old.size() > text.size()) return false;
    const char* at = text.data() + text.size() - old.size();
    switch (old.size()) {
        case 2: return same_bytes<2>(at, old.data());
        case 4: return same_bytes<4>(at, old.data());
        case 6: return same_bytes<6>(at, old.data());
        case 8: return same_bytes<8>(at, old.data());
        case 10: return same_bytes<10>(at, old.data());
        default: return std::memcmp(at, old.data(), old.size()) == 0;
    }
}

// The first row, in row order, whose old ending is the tail of text; sentinel_row if none.
std::size_t first_matching_row(std::string_view text) {
    if (text.empty()) return sentinel_row;
    for (auto rows = rows_by_last_byte[static_cast<unsigned char>(text.back())]; rows != 0;
         rows &= rows - 1) {
        const auto row = static_cast<std::size_t>(std::countr_zero(rows));
        if (tail_is(text, ending_rules[row].old_ending)) return row;
    }
    return sentinel_row;
}

}  // namespace

strip_result strip_old_endings(std::string_view text) {
    for (;;) {
        const auto row = first_matching_row(text);
        if (row == sentinel_row) return {text.size(), {}};
        const auto& rule = ending_rules[row];
        text.remove_suffix(rule.old_ending.size());
        // Nothing more can be stripped after a replacement (checked at compile time).
        if (!rule.replacement.empty()) return {text.size(), rule.replacement};
    }
}

rewritten_segment rewrite_ending(std::string_view segment, std::string_view ending) {
    const auto text = segment.substr(0, segment.size() - 2);
    const auto stripped = strip_old_endings(text);
    return {text.substr(0, stripped.kept_size), stripped.replacement, ending,
            segment.substr(segment.size() - 2)};
}

}  // namespace porope
