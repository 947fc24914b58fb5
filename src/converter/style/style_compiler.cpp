// A parsed style made into the converter's tables: its rows and marks spelled in each encoding,
// with what Shift_JIS cannot write skipped or, where it would be written, a fault.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/built_in_rule_table.hpp"
#include "converter/style/style_tables.hpp"

namespace porope {
namespace {

constexpr std::string_view fullwidth_tilde_utf8{"\xef\xbd\x9e"};  // ～
constexpr std::string_view wave_dash_utf8{"\xe3\x80\x9c"};        // 〜

// Past this many tildes in one old ending only the spellings with all of them alike are made,
// so that a style cannot ask for an unbounded number of rows.
constexpr std::size_t most_tildes_spelled_apart = 4;

std::vector<std::size_t> tilde_places(std::string_view text) {
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        const auto three = text.substr(at, 3);
        if (three == fullwidth_tilde_utf8 || three == wave_dash_utf8) places.push_back(at);
    }
    return places;
}

std::string with_tildes(std::string text, const std::vector<std::size_t>& places,
                        std::size_t waves) {
    for (std::size_t k = 0; k < places.size(); ++k) {
        const auto tilde = (waves >> k & 1) != 0 ? wave_dash_utf8 : fullwidth_tilde_utf8;
        text.replace(places[k], 3, tilde);
    }
    return text;
}

// An old ending in UTF-8 and, right after it, its spellings with ～ and 〜 swapped: input
// methods type either for the same mark, and the first match still decides.
std::vector<std::string> utf8_spellings(const std::string& old) {
    std::vector<std::string> spellings{old};
    const auto places = tilde_places(old);
    if (places.empty()) return spellings;
    std::vector<std::size_t> choices;
    if (places.size() <= most_tildes_spelled_apart) {
        for (std::size_t waves = 0; waves < (std::size_t{1} << places.size()); ++waves) {
            choices.push_back(waves);
        }
    } else {
        choices = {0, (std::size_t{1} << places.size()) - 1};
    }
    for (const auto waves : choices) {
        auto spelling = with_tildes(old, places, waves);
        if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
            spellings.push_back(std::move(spelling));
        }
    }
    return spellings;
}

// The code page 932 bytes of a UTF-8 text, or nothing where a character has none.
std::optional<std::string> shift_jis_of(const std::string& text) {
    const custom_ending characters(text);
    if (!characters.writable(text_encoding::shift_jis, kana::hiragana)) return std::nullopt;
    return std::string(characters.written(text_encoding::shift_jis, kana::hiragana));
}

// A one-byte mark that could be the second byte of a double-byte character.
bool may_be_trail_byte(std::string_view mark) {
    if (mark.size() != 1) return false;
    const auto byte = static_cast<unsigned char>(mark[0]);
    return (byte >= 0x40 && byte <= 0x7e) || (byte >= 0xa1 && byte <= 0xdf);
}

void keep_lowest(std::optional<bad_style>& fault, std::size_t line, style_fault why) {
    if (!fault || line < fault->line()) fault = bad_style(line, why);
}

bool uses_built_in_marks(const style_definition& definition) {
    if (definition.line_end) return false;
    return std::all_of(definition.marks.begin(), definition.marks.end(),
                       [](const style_mark& mark) { return mark.line == 0; });
}

template <typename encoding>
bool are_built_in_rows(const std::vector<rule_source>& rows) {
    const auto& built_in = built_in_rows::rows<encoding>;
    if (rows.size() + 1 != built_in.size()) return false;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].old_ending != built_in[row].old_ending ||
            rows[row].replacement != built_in[row].replacement ||
            rows[row].kind != built_in[row].kind) {
            return false;
        }
    }
    return true;
}

// The style's own marks and its line ends (CR LF and LF, in the slot after the marks'), with the
// rows' table made for them.
template <typename encoding>
void keep_own_marks(encoded_style<encoding>& compiled, std::span<const rule_source> sources,
                    std::vector<own_marks::mark> marks, const style_definition& definition) {
    if (definition.line_end) {
        const std::size_t slot = definition.marks.size();
        marks.push_back({"\r\n", slot, true});
        marks.push_back({"\n", slot, true});
    }
    compiled.rules = make_rule_table<encoding>(sources, own_marks::bytes_of(marks));
    compiled.marks.emplace(std::move(marks));
}

encoded_style<utf8_text> compile_utf8(const style_definition& definition) {
    encoded_style<utf8_text> compiled;
    std::vector<std::string> texts;  // the rows' bytes, which rule_source views
    std::vector<std::pair<std::size_t, const style_row*>> row_spellings;
    for (const auto& row : definition.rows) {
        for (auto& spelling : utf8_spellings(row.old_text)) {
            texts.push_back(std::move(spelling));
            row_spellings.push_back({texts.size() - 1, &row});
        }
    }
    std::vector<rule_source> sources;
    sources.reserve(row_spellings.size());
    for (const auto& [text, row] : row_spellings) {
        sources.push_back({texts[text], row->new_text, row->kind});
    }
    compiled.mark_kept.assign(definition.marks.size(), true);
    if (uses_built_in_marks(definition)) {
        compiled.rules = make_rule_table<utf8_text>(sources, utf8_text::marks);
        compiled.built_in_rows = are_built_in_rows<utf8_text>(sources);
        return compiled;
    }
    std::vector<own_marks::mark> marks;
    for (std::size_t index = 0; index < definition.marks.size(); ++index) {
        marks.push_back({definition.marks[index].text, index, false});
    }
    keep_own_marks(compiled, sources, std::move(marks), definition);
    return compiled;
}

encoded_style<shift_jis_text> compile_shift_jis(const style_definition& definition) {
    encoded_style<shift_jis_text> compiled;
    std::vector<std::string> texts;
    std::vector<std::pair<std::size_t, const style_row*>> kept_rows;
    texts.reserve(2 * definition.rows.size());
    for (const auto& row : definition.rows) {
        // An old ending Shift_JIS cannot write never stands in Shift_JIS text.
        auto old = shift_jis_of(row.old_text);
        if (!old) continue;
        auto replacement = shift_jis_of(row.new_text);
        if (!replacement) {
            keep_lowest(compiled.fault, row.line, style_fault::not_in_shift_jis);
            continue;
        }
        texts.push_back(std::move(*old));
        texts.push_back(std::move(*replacement));
        kept_rows.push_back({texts.size() - 2, &row});
    }
    std::vector<rule_source> sources;
    sources.reserve(kept_rows.size());
    for (const auto& [text, row] : kept_rows) {
        sources.push_back({texts[text], texts[text + 1], row->kind});
    }
    compiled.mark_kept.assign(definition.marks.size(), false);
    if (uses_built_in_marks(definition)) {
        compiled.mark_kept.assign(definition.marks.size(), true);
        compiled.rules = make_rule_table<shift_jis_text>(sources, shift_jis_text::marks);
        compiled.built_in_rows = are_built_in_rows<shift_jis_text>(sources);
        return compiled;
    }
    std::vector<own_marks::mark> marks;
    for (std::size_t index = 0; index < definition.marks.size(); ++index) {
        const auto& mark = definition.marks[index];
        auto bytes = shift_jis_of(mark.text);
        if (!bytes) continue;
        if (may_be_trail_byte(*bytes)) {
            keep_lowest(compiled.fault, mark.line, style_fault::not_in_shift_jis);
        }
        compiled.mark_kept[index] = true;
        marks.push_back({std::move(*bytes), index, false});
    }
    keep_own_marks(compiled, sources, std::move(marks), definition);
    return compiled;
}

}  // namespace

style::tables compile_style(std::string text, style_definition definition) {
    auto shift_jis = compile_shift_jis(definition);
    auto utf8 = compile_utf8(definition);
    return {std::move(text), std::move(definition), std::move(shift_jis), std::move(utf8)};
}

}  // namespace porope
