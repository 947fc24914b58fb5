// A style as its text says it, checked but not yet compiled: what the parser gives and the
// compiler of the converter's tables takes. Every text is UTF-8, as the file spells it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "porope/porope.hpp"

namespace porope {

enum class row_kind {
    strip,    // the old text goes and the rows are tried again from the first
    replace,  // the old text becomes the new one and the stripping ends; the ending follows
    final,    // the old text becomes the new one and the segment is done, with no ending
};

struct style_row {
    row_kind kind;
    std::string old_text;  // 1 to 16 characters, none of them a mark of the style
    std::string new_text;  // 0 to 16 characters (empty only for strip and a final without one)
    std::size_t line;
};

struct style_mark {
    std::string text;  // one character
    std::size_t line;  // 0 for the five marks a style without mark lines has
};

struct style_ending {
    custom_ending ending;
    std::size_t line;
};

struct style_definition {
    std::string name;             // empty without a name line
    std::vector<style_row> rows;  // in file order
    // The style's marks in file order: the five (… 。 ！ 」 ？) when it has neither mark nor
    // line-end lines.
    std::vector<style_mark> marks;
    // The line of line-end, if the style has one: LF and CR LF then end a segment too.
    std::optional<std::size_t> line_end;
    std::optional<style_ending> ending;  // in front of every mark without its own
    // One for each of marks, then one for the line ends: the ending-for lines.
    std::vector<std::optional<style_ending>> ending_for;
};

// Parses and checks text; throws bad_style for the fault on the earliest line. What Shift_JIS
// cannot write is not looked at here: it depends on the form the endings are written in.
style_definition parse_style(std::string_view text);

}  // namespace porope
