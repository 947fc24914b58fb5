// Reading a style's text: one directive a line, checked line by line, then the checks that need
// the whole text (which marks the style has). The fault on the earliest line is the one told.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "converter/style/style_definition.hpp"
#include "converter/utf8_character.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

constexpr std::size_t largest_text = std::size_t{256} * 1024;
constexpr std::size_t longest_name = 40;
constexpr std::size_t longest_row_text = 16;
constexpr std::size_t most_marks = 16;
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
constexpr std::string_view line_end_word = "line-end";

// The five marks of a style without mark and line-end lines: … 。 ！ 」 ？
constexpr std::array<std::string_view, 5> default_marks{
    "\xe2\x80\xa6", "\xe3\x80\x82", "\xef\xbc\x81", "\xe3\x80\x8d", "\xef\xbc\x9f"};
// ～ and 〜 match each other in an old text, so a mark of either is held by an old text of
// either.
constexpr std::string_view fullwidth_tilde = "\xef\xbd\x9e";
constexpr std::string_view wave_dash = "\xe3\x80\x9c";

enum class directive { name, strip, replace, final, ending, ending_for, mark, line_end };

struct directive_word {
    std::string_view word;
    directive kind;
    std::size_t least_fields;
    std::size_t most_fields;
};

// The name line takes the rest of the line, not fields; its counts are not used.
constexpr std::array<directive_word, 8> directives{{
    {"name", directive::name, 1, 1},
    {"strip", directive::strip, 1, 1},
    {"replace", directive::replace, 2, 2},
    {"final", directive::final, 1, 2},
    {"ending", directive::ending, 0, 1},
    {"ending-for", directive::ending_for, 1, 2},
    {"mark", directive::mark, 1, 1},
    {"line-end", directive::line_end, 0, 0},
}};

bool is_blank(char byte) {
    return byte == ' ' || byte == '\t';
}

// The number of characters of well-formed UTF-8.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return !is_utf8_continuation(static_cast<unsigned char>(byte));
    }));
}

// What keeps a line from being text at all: bytes that are not UTF-8, or a control other than
// the tab (a CR not followed by LF is one).
std::optional<style_fault> text_fault(std::string_view line) {
    bool control = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = utf8_character_length(bytes + at, line.size() - at);
        if (length == 0) return style_fault::not_utf8;
        const unsigned char lead = bytes[at];
        const bool c0 = length == 1 && (lead < 0x20 || lead == 0x7f) && lead != '\t';
        const bool c1 = length == 2 && lead == 0xc2 && bytes[at + 1] <= 0x9f;  // U+0080 to U+009F
        control = control || c0 || c1;
        at += length;
    }
    if (control) return style_fault::control;
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The first word of text and what follows it, blanks before it dropped.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
    text = trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !is_blank(text[end])) ++end;
    return {text.substr(0, end), trimmed(text.substr(end))};
}

std::vector<std::string_view> fields_of(std::string_view text) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto [word, rest] = first_word(text);
        if (word.empty()) return fields;
        fields.push_back(word);
        text = rest;
    }
}

std::string folded_tildes(std::string_view text) {
    std::string folded(text);
    for (std::size_t at = 0; (at = folded.find(wave_dash, at)) != std::string::npos;) {
        folded.replace(at, wave_dash.size(), fullwidth_tilde);
    }
    return folded;
}

struct ending_for_line {
    std::string mark;
    style_ending ending;
};

// The style as its lines give it, and the earliest fault met so far.
class style_reader {
  public:
    void read_line(std::string_view line, std::size_t number) {
        number_ = number;
        if (const auto fault = text_fault(line)) return fail(*fault);
        const auto [first, rest] = first_word(line);
        const std::string_view word = first;  // a lambda may not capture a structured binding
        if (word.empty() || word.front() == '#') return;
        const auto* found = std::find_if(directives.begin(), directives.end(),
                                         [&](const directive_word& d) { return d.word == word; });
        if (found == directives.end()) return fail(style_fault::unknown_directive);
        if (found->kind == directive::mark || found->kind == directive::line_end) own_marks_ = true;
        if (found->kind == directive::name) return read_name(rest);
        const auto fields = fields_of(rest);
        if (fields.size() < found->least_fields) return fail(style_fault::missing_field);
        if (fields.size() > found->most_fields) return fail(style_fault::extra_field);
        read_directive(found->kind, fields);
    }

    // The checks that need every line: which marks there are.
    style_definition finish() {
        if (!own_marks_) {
            for (const auto mark : default_marks) style_.marks.push_back({std::string(mark), 0});
        }
        style_.ending_for.resize(style_.marks.size() + 1);
        for (auto& line : ending_for_lines_) place_ending_for(std::move(line));
        for (const auto& row : style_.rows) check_old_text(row);
        if (fault_) throw bad_style(fault_line_, *fault_);
        return std::move(style_);
    }

  private:
    void fail(style_fault fault) { fail_at(number_, fault); }
    void fail_at(std::size_t line, style_fault fault) {
        if (!fault_ || line < fault_line_) {
            fault_ = fault;
            fault_line_ = line;
        }
    }

    void read_name(std::string_view text) {
        if (text.empty()) return fail(style_fault::missing_field);
        if (text.find('\t') != std::string_view::npos || characters(text) > longest_name) {
            return fail(style_fault::bad_name);
        }
        if (name_line_) return fail(style_fault::repeated);
        name_line_ = number_;
        style_.name = text;
    }

    void read_directive(directive kind, const std::vector<std::string_view>& fields) {
        switch (kind) {
            case directive::strip: return read_row(row_kind::strip, fields);
            case directive::replace: return read_row(row_kind::replace, fields);
            case directive::final: return read_row(row_kind::final, fields);
            case directive::ending: return read_ending(fields);
            case directive::ending_for: return read_ending_for(fields);
            case directive::mark: return read_mark(fields[0]);
            case directive::line_end: return read_line_end();
            case directive::name: return;
        }
    }

    void read_row(row_kind kind, const std::vector<std::string_view>& fields) {
        for (const auto field : fields) {
            if (characters(field) > longest_row_text) return fail(style_fault::bad_text);
        }
        const auto new_text = fields.size() > 1 ? fields[1] : std::string_view{};
        style_.rows.push_back({kind, std::string(fields[0]), std::string(new_text), number_});
    }

    // An ending follows the rules of the command's -e.
    std::optional<style_ending> ending_of(std::string_view text) {
        try {
            return style_ending{custom_ending(text), number_};
        } catch (const bad_ending& refused) {
            switch (refused.fault()) {
                case ending_fault::not_utf8: fail(style_fault::not_utf8); break;
                case ending_fault::control: fail(style_fault::control); break;
                default: fail(style_fault::bad_ending); break;
            }
            return std::nullopt;
        }
    }

    void read_ending(const std::vector<std::string_view>& fields) {
        auto ending = ending_of(fields.empty() ? std::string_view{} : fields[0]);
        if (!ending) return;
        if (style_.ending) return fail(style_fault::repeated);
        style_.ending = std::move(ending);
    }

    void read_ending_for(const std::vector<std::string_view>& fields) {
        auto ending = ending_of(fields.size() > 1 ? fields[1] : std::string_view{});
        if (!ending) return;
        ending_for_lines_.push_back({std::string(fields[0]), std::move(*ending)});
    }

    void read_mark(std::string_view mark) {
        if (characters(mark) != 1) return fail(style_fault::bad_mark);
        const auto& marks = style_.marks;
        if (std::any_of(marks.begin(), marks.end(),
                        [&](const auto& m) { return m.text == mark; })) {
            return fail(style_fault::repeated);
        }
        if (marks.size() == most_marks) return fail(style_fault::too_many_marks);
        style_.marks.push_back({std::string(mark), number_});
    }

    void read_line_end() {
        if (style_.line_end) return fail(style_fault::repeated);
        style_.line_end = number_;
    }

    // In file order, so that a second line for a mark is the one refused.
    void place_ending_for(ending_for_line line) {
        const auto& marks = style_.marks;
        std::size_t slot = marks.size();
        if (line.mark != line_end_word || !style_.line_end) {
            const auto* found = std::find_if(marks.data(), marks.data() + marks.size(),
                                             [&](const auto& m) { return m.text == line.mark; });
            if (found == marks.data() + marks.size()) {
                return fail_at(line.ending.line, style_fault::unknown_mark);
            }
            slot = static_cast<std::size_t>(found - marks.data());
        }
        auto& ending = style_.ending_for[slot];
        if (ending) return fail_at(line.ending.line, style_fault::repeated);
        ending = std::move(line.ending);
    }

    void check_old_text(const style_row& row) {
        const auto old_text = folded_tildes(row.old_text);
        for (const auto& mark : style_.marks) {
            if (old_text.find(folded_tildes(mark.text)) != std::string::npos) {
                return fail_at(row.line, style_fault::mark_in_old);
            }
        }
    }

    style_definition style_;
    std::vector<ending_for_line> ending_for_lines_;
    std::optional<std::size_t> name_line_;
    bool own_marks_ = false;  // a mark or line-end line, usable or not
    std::size_t number_ = 0;
    std::optional<style_fault> fault_;
    std::size_t fault_line_ = 0;
};

}  // namespace

style_definition parse_style(std::string_view text) {
    if (text.size() > largest_text) throw bad_style(0, style_fault::too_large);
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    style_reader reader;
    for (std::size_t number = 1; !text.empty(); ++number) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        // A CR ends the line only in front of its LF; anywhere else it is a control.
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        reader.read_line(line, number);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return reader.finish();
}

}  // namespace porope
