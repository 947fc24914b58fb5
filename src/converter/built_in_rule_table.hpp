// The built-in rows as a table of the strip, made at compile time: a constant the copy loop
// reads as such, and the value that a style's table is compared with.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "converter/rule_table.hpp"
#include "converter/rule_table_index.hpp"
#include "converter/text_encodings.hpp"

namespace porope {

namespace built_in_rows {

// The built-in rows of an encoding in the form of a table's rows.
template <typename encoding>
struct of {
    static constexpr std::size_t count =
        std::tuple_size_v<std::remove_cv_t<std::remove_reference_t<decltype(encoding::rules)>>>;

    static constexpr std::array<table_rule, count> made() {
        std::array<table_rule, count> rows{};
        for (std::size_t row = 0; row < count; ++row) {
            const auto& rule = encoding::rules[row];
            const auto kind = rule.replacement.empty() ? row_kind::strip : row_kind::replace;
            rows[row] = {rule.old_ending, rule.replacement, kind};
        }
        return rows;
    }
};

template <typename encoding>
inline constexpr std::array<table_rule, of<encoding>::count> rows = of<encoding>::made();

}  // namespace built_in_rows

template <typename encoding>
constexpr rule_table<encoding> built_in_table_of() {
    rule_table<encoding> table;
    table.rules = built_in_rows::rows<encoding>;
    rule_index::make_index(table, {}, encoding::marks);
    return table;
}

template <typename encoding>
inline constexpr rule_table<encoding> built_in_table = built_in_table_of<encoding>();

static_assert(built_in_table<shift_jis_text>.group == 1 && built_in_table<utf8_text>.group == 1);
static_assert(built_in_table<shift_jis_text>.short_text == 4);
static_assert(built_in_table<utf8_text>.short_text == 6);

}  // namespace porope
