/*
 * Compiles a style's text into constant tables behind a shared pointer and answers questions about
 * the style from them. Whether the style can be used in Shift_JIS depends on the kana form too, so
 * that answer is worked out at each call: it starts from the fault stored in the tables and moves
 * to an earlier line if an ending there cannot be written. Nothing here changes the tables after
 * construction.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "converter/style/style_tables.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

void keep_lowest(std::optional<bad_style>& fault, std::size_t line) {
    if (!fault || line < fault->line()) fault = bad_style(line, style_fault::not_in_shift_jis);
}

void check_ending(std::optional<bad_style>& fault, const std::optional<style_ending>& ending,
                  kana form) {
    if (ending && !ending->ending.writable(text_encoding::shift_jis, form)) {
        keep_lowest(fault, ending->line);
    }
}

}  // namespace

style::style(std::string_view utf8_text)
    : tables_(std::make_shared<const tables>(
          compile_style(std::string(utf8_text), parse_style(utf8_text)))) {}

style::style(std::shared_ptr<const tables> compiled) : tables_(std::move(compiled)) {}

const std::string& style::text() const noexcept {
    return tables_->text;
}
const std::string& style::name() const noexcept {
    return tables_->definition.name;
}

bool style::has_endings() const noexcept {
    const auto& definition = tables_->definition;
    if (definition.ending) return true;
    for (const auto& ending : definition.ending_for) {
        if (ending) return true;
    }
    return false;
}

std::optional<bad_style> style::unusable(text_encoding encoding, kana form,
                                         bool ending_wins) const {
    // Tested before the encoding, so an unknown form throws even for UTF-8, where the form has no
    // other effect.
    if (form != kana::hiragana && form != kana::katakana) {
        throw std::out_of_range("porope: no such kana form");
    }
    if (encoding == text_encoding::utf8) return std::nullopt;
    if (encoding != text_encoding::shift_jis) {
        throw std::out_of_range("porope: no such text encoding");
    }
    const auto& compiled = tables_->shift_jis;
    std::optional<bad_style> fault = compiled.fault;
    // The stored fault counts even when the style's endings give way; only the checks of those
    // endings are skipped.
    if (ending_wins) return fault;
    const auto& definition = tables_->definition;
    // Messages write the style's own ending even where every mark has one of its own.
    check_ending(fault, definition.ending, form);
    for (std::size_t mark = 0; mark < definition.ending_for.size(); ++mark) {
        // mark_kept can be shorter than ending_for, so the size test guards the index; a mark
        // beyond it counts as kept only if the style sets line_end.
        const bool kept = mark < compiled.mark_kept.size() ? compiled.mark_kept[mark]
                                                           : definition.line_end.has_value();
        if (kept) check_ending(fault, definition.ending_for[mark], form);
    }
    return fault;
}

}  // namespace porope
