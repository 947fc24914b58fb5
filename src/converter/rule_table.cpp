/*
 * Turns a style's rows into a table that owns all it points into: texts are copied into one block,
 * rows are laid over it, and the shared index functions run last, over the finished rows.
 */
#include "converter/rule_table.hpp"

#include <cstring>

#include "converter/rule_table_index.hpp"

namespace porope {

template <typename encoding>
owned_rule_table<encoding> make_rule_table(std::span<const rule_source> rows,
                                           std::span<const std::string_view> marks) {
    owned_rule_table<encoding> owned;
    // The rows' texts copied into one block that stays where it is, and the rows over it.
    std::size_t size = 0;
    for (const auto& row : rows) size += row.old_ending.size() + row.replacement.size();
    owned.bytes = std::make_unique<char[]>(size + 1);
    char* at = owned.bytes.get();
    const auto keep = [&](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        const std::string_view kept(at, text.size());
        at += text.size();
        return kept;
    };
    // Room for the sentinel too. The table's span over the rows is taken only after the last push,
    // as a reallocation would leave it dangling.
    owned.rules.reserve(rows.size() + 1);
    for (const auto& row : rows) {
        owned.rules.push_back({keep(row.old_ending), keep(row.replacement), row.kind});
    }
    owned.rules.push_back({{}, {}, row_kind::strip});
    owned.table.rules = owned.rules;
    // Every row's packed ending, where a mask's bits stand for groups of them.
    if (rows.size() > row_bits) {
        // The bound agrees with measure: 64 rows give (64 + 62) / 63 = 2 rows a bit, and pack_rows
        // then reads an entry for every row. Up to 63 rows it packs them itself.
        owned.grouped_packed.reserve(rows.size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            owned.grouped_packed.push_back(rule_index::pack(owned.rules[row].old_ending));
        }
    }
    rule_index::make_index(owned.table, std::span<const packed_ending>(owned.grouped_packed),
                           marks);
    return owned;
}

// The template's body is visible only here, so each encoding in use needs its instantiation.
template owned_rule_table<shift_jis_text> make_rule_table(std::span<const rule_source>,
                                                          std::span<const std::string_view>);
template owned_rule_table<utf8_text> make_rule_table(std::span<const rule_source>,
                                                     std::span<const std::string_view>);

}  // namespace porope
