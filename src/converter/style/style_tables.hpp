// What a style is made into once, when it is made: its text, its parsed form, and the
// converter's tables for both encodings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "converter/own_marks.hpp"
#include "converter/rule_table.hpp"
#include "converter/style/style_definition.hpp"
#include "converter/text_encodings.hpp"
#include "porope/porope.hpp"

namespace porope {

// A style's tables in one encoding.
template <typename encoding>
struct encoded_style {
    owned_rule_table<encoding> rules;
    // The rows are the built-in ones, with the five marks: the converter of the built-in table
    // serves it.
    bool built_in_rows = false;
    // The style's own marks; none for the five built-in ones, which the copy loop finds.
    std::optional<own_marks> marks;
    // Of the definition's marks, those the encoding can write (Shift_JIS skips the others).
    std::vector<bool> mark_kept;
    // The fault that makes the style unusable in this encoding whatever its endings: a new text
    // or a mark the encoding cannot use, on the lowest line.
    std::optional<bad_style> fault;
};

struct style::tables {
    std::string text;
    style_definition definition;
    encoded_style<shift_jis_text> shift_jis;
    encoded_style<utf8_text> utf8;
};

// Makes the tables of a parsed style.
style::tables compile_style(std::string text, style_definition definition);

}  // namespace porope
