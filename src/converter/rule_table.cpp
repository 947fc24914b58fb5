#include "converter/rule_table.hpp"

#include <algorithm>
#include <cstdint>
#include <bit>
#include <cstring>

#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_tables.hpp"

namespace porope {
namespace {

constexpr unsigned shift_of(std::size_t index) {
    const auto place = std::endian::native == std::endian::little ? index : 7 - index;
    return static_cast<unsigned>(8 * place);
}

std::uint64_t byte_at(std::string_view text, std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(text[i])} << shift_of(i % 8);
}

packed_ending pack(std::string_view old) {
    packed_ending packed;
    const std::size_t size = old.size();
    const std::size_t tail_size = std::min<std::size_t>(size, 8);
    for (std::size_t i = 8 - tail_size; i < 8; ++i) {
        const auto byte = static_cast<unsigned char>(old[size - 8 + i]);
        packed.tail |= std::uint64_t{byte} << shift_of(i);
        packed.tail_mask |= std::uint64_t{0xff} << shift_of(i);
    }
    for (std::size_t i = 0; i + 8 < size; ++i) {
        packed.head |= byte_at(old, i);
        packed.head_mask |= std::uint64_t{0xff} << shift_of(i);
    }
    for (std::size_t i = 0; i < size && i < 8; ++i) packed.whole |= byte_at(old, i);
    packed.bytes = old.data();
    packed.size = size;
    return packed;
}

bool ends_with(std::string_view text, std::string_view tail) {
    return tail.size() <= text.size() && text.substr(text.size() - tail.size()) == tail;
}

// The rows' texts copied into one block that stays where it is, and the rows over it.
template <typename encoding>
void copy_rows(rule_table<encoding>& table, std::span<const rule_source> rows) {
    std::size_t bytes = 0;
    for (const auto& row : rows) bytes += row.old_ending.size() + row.replacement.size();
    table.storage = std::make_unique<char[]>(bytes + 1);
    char* at = table.storage.get();
    const auto keep = [&](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        const std::string_view kept(at, text.size());
        at += text.size();
        return kept;
    };
    table.rules.reserve(rows.size() + 1);
    for (const auto& row : rows) {
        table.rules.push_back({keep(row.old_ending), keep(row.replacement), row.kind});
    }
    table.rules.push_back({{}, {}, row_kind::strip});
    table.sentinel_row = rows.size();
}

template <typename encoding>
void measure(rule_table<encoding>& table) {
    table.shortest = table.sentinel_row == 0 ? 0 : longest_old_ending;
    for (std::size_t row = 0; row < table.sentinel_row; ++row) {
        const auto size = table.rules[row].old_ending.size();
        table.shortest = std::min(table.shortest, size);
        table.longest = std::max(table.longest, size);
        if (table.rules[row].kind == row_kind::final) table.ending_always = false;
    }
    table.group = std::max<std::size_t>(1, (table.sentinel_row + row_bits - 1) / row_bits);
    table.groups = (table.sentinel_row + table.group - 1) / table.group;
    table.long_text = std::max<std::size_t>(table.longest, 8);
}

template <typename encoding>
void index_rows(rule_table<encoding>& table) {
    for (std::size_t row = 0; row < table.sentinel_row; ++row) {
        const auto old = table.rules[row].old_ending;
        const auto bit = std::uint64_t{1} << (row / table.group);
        for (std::size_t from_end = 0; from_end < encoding::row_index_depth; ++from_end) {
            auto& rows = table.by_byte[from_end];
            if (old.size() <= from_end) {
                for (auto& byte_rows : rows) byte_rows |= bit;
            } else {
                rows[static_cast<unsigned char>(old[old.size() - 1 - from_end])] |= bit;
            }
        }
        for (std::size_t size = old.size(); size <= longest_old_ending; ++size) {
            table.fitting[size] |= bit;
        }
    }
    // Eight 00 bytes, which the converter never sees: the sentinel row's tail matches no text.
    packed_ending none;
    none.tail_mask = ~std::uint64_t{0};
    if (table.group != 1) {
        table.grouped_packed.reserve(table.sentinel_row);
        for (std::size_t row = 0; row < table.sentinel_row; ++row) {
            table.grouped_packed.push_back(pack(table.rules[row].old_ending));
        }
        table.packed.fill(none);
        // A group's last eight bytes as far as all its rows agree on them: the long path's one
        // compare then tells that no row of the group can match.
        for (std::size_t bit = 0; bit < table.groups; ++bit) {
            const std::size_t first = bit * table.group;
            const std::size_t end = std::min(first + table.group, table.sentinel_row);
            packed_ending merged = table.grouped_packed[first];
            for (std::size_t row = first + 1; row < end; ++row) {
                const auto& other = table.grouped_packed[row];
                merged.tail_mask &= other.tail_mask & ~(merged.tail ^ other.tail);
            }
            for (unsigned byte = 0; byte < 8; ++byte) {
                const std::uint64_t lane = std::uint64_t{0xff} << (8 * byte);
                if ((merged.tail_mask & lane) != lane) merged.tail_mask &= ~lane;
            }
            merged.tail &= merged.tail_mask;
            table.packed[bit] = merged;
        }
        return;
    }
    for (std::size_t bit = 0; bit <= row_bits; ++bit) {
        table.packed[bit] = bit < table.sentinel_row ? pack(table.rules[bit].old_ending) : none;
    }
}

// Whether a text with room for one shortest old ending only is decided by one lookup: see
// rule_table::short_lookup.
template <typename encoding>
bool short_texts_take_one_lookup(const rule_table<encoding>& table,
                                 std::span<const std::string_view> marks) {
    const std::size_t shortest = table.shortest;
    if (table.group != 1 || table.sentinel_row == 0) return false;
    if (2 * shortest < encoding::row_index_depth || encoding::mark_size < shortest ||
        shortest > encoding::shortest_rewritten_text + 1) {
        return false;
    }
    for (std::size_t row = 0; row < table.sentinel_row; ++row) {
        const auto& rule = table.rules[row];
        const auto size = rule.old_ending.size();
        if (size > shortest && size < 2 * shortest) return false;
        if (size == shortest && rule.kind != row_kind::strip) return false;
        for (const auto mark : marks) {
            if (mark.size() != encoding::mark_size) return false;
            for (std::size_t k = 1; k < mark.size(); ++k) {
                if (ends_with(rule.old_ending, mark.substr(0, k))) return false;
            }
        }
    }
    return true;
}

template <typename encoding>
std::vector<rule_source> built_in_rows() {
    std::vector<rule_source> rows;
    for (const auto& rule : encoding::rules) {
        if (rule.old_ending.empty()) break;  // the sentinel, which the table adds
        rows.push_back({rule.old_ending, rule.replacement,
                        rule.replacement.empty() ? row_kind::strip : row_kind::replace});
    }
    return rows;
}

}  // namespace

template <typename encoding>
rule_table<encoding> make_rule_table(std::span<const rule_source> rows,
                                     std::span<const std::string_view> marks) {
    rule_table<encoding> table;
    copy_rows(table, rows);
    measure(table);
    index_rows(table);
    table.short_lookup = short_texts_take_one_lookup(table, marks);
    table.short_text = table.short_lookup ? 2 * table.shortest : 0;
    return table;
}

template <typename encoding>
const rule_table<encoding>& built_in_rule_table() {
    static const rule_table<encoding> table = [] {
        const auto rows = built_in_rows<encoding>();
        return make_rule_table<encoding>(rows, encoding::marks);
    }();
    return table;
}

template rule_table<shift_jis_text> make_rule_table(std::span<const rule_source>,
                                                    std::span<const std::string_view>);
template rule_table<utf8_text> make_rule_table(std::span<const rule_source>,
                                               std::span<const std::string_view>);
template const rule_table<shift_jis_text>& built_in_rule_table();
template const rule_table<utf8_text>& built_in_rule_table();

}  // namespace porope
