// The reasons for each style fault, one row per fault in the order of the enumeration.
#include "converter/style/style_reasons.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "converter/tables/utf8_spelling.hpp"

namespace porope {
namespace {

// One row of the table below. A fault's numeric value is its row's index, which is how the
// functions further down find the texts without a search.
struct fault_reason {
    style_fault fault;  // the row's own fault, so that the order is checked
    std::string_view english;
    std::string_view shift_jis;  // what the command prints after the line number
};

// clang-format off
constexpr std::array<fault_reason, 15> reasons{{
    {style_fault::too_large, "text over 256 KiB", "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xe5\x82\xab\x82\xb7\x82\xac\x82\xe9"},  // ファイルが大きすぎる
    {style_fault::not_utf8, "not well-formed UTF-8", "\x55\x54\x46\x2d\x38\x20\x82\xc5\x82\xc8\x82\xa2"},  // UTF-8 でない
    {style_fault::control, "control character", "\x90\xa7\x8c\xe4\x95\xb6\x8e\x9a\x82\xaa\x82\xa0\x82\xe9"},  // 制御文字がある
    {style_fault::unknown_directive, "unknown directive", "\x92\x6d\x82\xe7\x82\xc8\x82\xa2\x8e\x77\x8e\xa6"},  // 知らない指示
    {style_fault::missing_field, "missing field", "\x8d\x80\x96\xda\x82\xaa\x91\xab\x82\xe8\x82\xc8\x82\xa2"},  // 項目が足りない
    {style_fault::extra_field, "extra field", "\x8d\x80\x96\xda\x82\xaa\x91\xbd\x82\xb7\x82\xac\x82\xe9"},  // 項目が多すぎる
    {style_fault::bad_name, "name over 40 characters or holding a tab", "\x96\xbc\x91\x4f\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xe9\x82\xa9\x83\x5e\x83\x75\x82\xaa\x82\xa0\x82\xe9"},  // 名前が長すぎるかタブがある
    {style_fault::bad_text, "text over 16 characters", "\x8c\xea\x8b\xe5\x82\xaa\x31\x36\x95\xb6\x8e\x9a\x82\xe6\x82\xe8\x92\xb7\x82\xa2"},  // 語句が16文字より長い
    {style_fault::bad_ending, "ending over 16 characters", "\x8c\xea\x94\xf6\x82\xaa\x31\x36\x95\xb6\x8e\x9a\x82\xe6\x82\xe8\x92\xb7\x82\xa2"},  // 語尾が16文字より長い
    {style_fault::bad_mark, "mark not one character", "\x8b\x4c\x8d\x86\x82\xaa\x31\x95\xb6\x8e\x9a\x82\xc5\x82\xc8\x82\xa2"},  // 記号が1文字でない
    {style_fault::too_many_marks, "more than 16 marks", "\x8b\x4c\x8d\x86\x82\xaa\x31\x36\x8c\xc2\x82\xe6\x82\xe8\x91\xbd\x82\xa2"},  // 記号が16個より多い
    {style_fault::repeated, "repeated directive", "\x93\xaf\x82\xb6\x8e\x77\x8e\xa6\x82\xaa\x91\x4f\x82\xc9\x82\xe0\x82\xa0\x82\xe9"},  // 同じ指示が前にもある
    {style_fault::unknown_mark, "no such mark in the style", "\x82\xbb\x82\xcc\x8b\x4c\x8d\x86\x82\xcd\x8c\xfb\x92\xb2\x82\xc9\x82\xc8\x82\xa2"},  // その記号は口調にない
    {style_fault::mark_in_old, "old text holding a mark", "\x8c\xb3\x82\xcc\x8c\xea\x8b\xe5\x82\xc9\x8b\x4c\x8d\x86\x82\xaa\x82\xa0\x82\xe9"},  // 元の語句に記号がある
    {style_fault::not_in_shift_jis, "unusable in Shift_JIS", "\x53\x68\x69\x66\x74\x5f\x4a\x49\x53\x20\x82\xc5\x82\xcd\x8e\x67\x82\xa6\x82\xc8\x82\xa2"},  // Shift_JIS では使えない
}};
// clang-format on
inline constexpr std::size_t reason_count = 15;
static_assert(reasons.size() == reason_count);
// The count is measured from not_in_shift_jis, so that has to stay the last enumerator. A new
// fault goes in front of it, with its row at the same place in the table and reason_count raised
// by one.
static_assert(static_cast<std::size_t>(style_fault::not_in_shift_jis) + 1 == reason_count,
              "one reason for every fault");
// Compares each row's stored fault with the row's position at compile time, so two swapped rows
// stop the build instead of giving the wrong reason.
constexpr bool rows_follow_the_enumeration() {
    std::size_t row = 0;
    for (const auto& reason : reasons) {
        // A row missing from the list leaves the array at 15 elements, the last one
        // value-initialized. Its fault is then 0, not 14, and the check fails here.
        if (static_cast<std::size_t>(reason.fault) != row++) return false;
    }
    return true;
}
static_assert(rows_follow_the_enumeration(), "the rows follow the enumeration");

// The Shift_JIS column alone, in row order, so that one row number serves this array, the table
// and the UTF-8 views. It is a namespace-scope constant because utf8_spelled takes it as a
// template argument.
constexpr auto shift_jis_reasons = [] {
    std::array<std::string_view, reason_count> texts{};
    for (std::size_t row = 0; row < reason_count; ++row) texts[row] = reasons[row].shift_jis;
    return texts;
}();

// A value outside the enumerators has no row; it reads as the last one rather than past them.
std::size_t row_of(style_fault fault) {
    // A negative value would become a very large one here, so the single comparison below covers
    // both ends.
    const auto row = static_cast<std::size_t>(fault);
    return row < reason_count ? row : reason_count - 1;
}

}  // namespace

// The view points into a string literal and stays valid for the whole run.
std::string_view english_reason(style_fault fault) noexcept {
    return reasons[row_of(fault)].english;
}

// The UTF-8 text is derived from the Shift_JIS column, so a change of wording is made there.
std::string_view japanese_reason(style_fault fault) noexcept {
    return utf8_spelled<shift_jis_reasons>::views[row_of(fault)];
}

std::string_view shift_jis_reason(style_fault fault) noexcept {
    return shift_jis_reasons[row_of(fault)];
}

namespace {

std::string what_of(std::size_t line, style_fault fault) {
    std::string what = "porope: unusable style: ";
    if (line != 0) what += "line " + std::to_string(line) + ": ";
    return what += english_reason(fault);
}

}  // namespace

// The base is built before line_ and fault_, so the message is made from the parameters, not the
// members.
bad_style::bad_style(std::size_t line, style_fault fault)
    : std::invalid_argument(what_of(line, fault)), line_(line), fault_(fault) {}

}  // namespace porope
