#include "converter/ending_rewriter.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "converter/dialect_tables.hpp"
#include "converter/ending_index.hpp"
#include "converter/table_checks.hpp"

namespace porope {
namespace {

using namespace ending_index;

static_assert(
    [] {
        for (const auto& rule : ending_rules) {
            if (rule.old_ending.size() <= 3 && !rule.replacement.empty()) return false;
        }
        return true;
    }(),
    "ends_with_two_byte_ending counts on 2-byte rules that do not replace");

// An old ending as an 8-byte load of the text's last eight bytes sees it: its last eight bytes
// (all of it when shorter) with a mask for its length, and the first two of a 10-byte one.
// A text too short for the 8-byte load is matched by a load of just the ending's size: short.
struct packed_ending {
    std::uint64_t tail = 0;
    std::uint64_t mask = 0;
    std::uint16_t head = 0;
    std::uint64_t whole = 0;
};

constexpr unsigned shift_of(std::size_t index, std::size_t width) {
    const auto place = std::endian::native == std::endian::little ? index : width - 1 - index;
    return static_cast<unsigned>(8 * place);
}

constexpr std::array<packed_ending, rule_count> packed_endings = [] {
    std::array<packed_ending, rule_count> packed{};
    for (std::size_t row = 0; row < sentinel_row; ++row) {
        const auto old = ending_rules[row].old_ending;
        const std::size_t tail_size = old.size() < 8 ? old.size() : 8;
        for (std::size_t i = 8 - tail_size; i < 8; ++i) {
            const std::uint64_t byte = static_cast<unsigned char>(old[old.size() - 8 + i]);
            packed[row].tail |= byte << shift_of(i, 8);
            packed[row].mask |= std::uint64_t{0xff} << shift_of(i, 8);
        }
        for (std::size_t i = 0; i < old.size() && i < 8; ++i) {
            packed[row].whole |= std::uint64_t{static_cast<unsigned char>(old[i])}
                                 << shift_of(i, 8);
        }
        for (std::size_t i = 0; i + 8 < old.size(); ++i) {
            const auto byte = static_cast<unsigned char>(old[i]);
            packed[row].head =
                static_cast<std::uint16_t>(packed[row].head | byte << shift_of(i, 2));
        }
    }
    return packed;
}();
static_assert([] {
    for (const auto& rule : ending_rules) {
        const auto size = rule.old_ending.size();
        if (size > longest_old_ending || size % 2 != 0) return false;
    }
    return true;
}());

template <typename T>
T load(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The last size bytes before end (2, 4 or 6 of them), as packed_ending::whole holds them.
std::uint64_t load_short(const char* end, std::size_t size) {
    std::uint64_t value = 0;
    if (size == 2) std::memcpy(&value, end - 2, 2);
    if (size == 4) std::memcpy(&value, end - 4, 4);
    if (size == 6) std::memcpy(&value, end - 6, 6);
    return value;
}

// One masked 8-byte compare (two for rows 0 and 1), or one short load; no call. The row's old
// ending fits in the text.
bool tail_is(std::string_view text, std::size_t row) {
    const auto size = ending_rules[row].old_ending.size();
    const char* end = text.data() + text.size();
    const auto& packed = packed_endings[row];
    if (text.size() < 8) return load_short(end, size) == packed.whole;
    if (((load<std::uint64_t>(end - 8) ^ packed.tail) & packed.mask) != 0) return false;
    return size <= 8 || load<std::uint16_t>(end - 10) == packed.head;
}

// The first row, in row order, whose old ending is the tail of text; sentinel_row if none.
std::size_t first_matching_row(std::string_view text) {
    if (text.size() < 2) return sentinel_row;
    for (auto rows = candidate_rows(text); rows != 0; rows &= rows - 1) {
        const auto row = static_cast<std::size_t>(std::countr_zero(rows));
        if (tail_is(text, row)) return row;
    }
    return sentinel_row;
}

}  // namespace

strip_result strip_longer_text(std::string_view text) {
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
