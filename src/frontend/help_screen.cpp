#include "frontend/help_screen.hpp"

#include <array>
#include <string>
#include <string_view>

#include "converter/tables/dialect_tables.hpp"
#include "converter/tables/utf8_spelling.hpp"
#include "frontend/line_format.hpp"

// The build supplies the version, and the date when a reproducible build asks for a fixed one.
#ifndef POROPE_VERSION
#error "POROPE_VERSION must be defined by the build"
#endif
#ifndef POROPE_BUILD_DATE
#define POROPE_BUILD_DATE __DATE__
#endif

namespace porope {
namespace {

// The lines in Shift_JIS, in the order of the screen; UTF-8 spells them from these.
enum help_line : std::size_t {
    rule_line,
    banner,
    credit,
    build_date_line,
    options_heading,
    first_option_line,
    ending_option_line = first_option_line + 8,
    custom_ending_line,
    style_line,
    help_line_count,
};

// clang-format off
constexpr std::array<std::string_view, help_line_count> shift_jis_lines{
    "=======================================================\n",
    "                " "\x25\x73\x5b\x76\x65\x72\x20\x25\x73\x5d\x0a",  // %s[ver %s]
    "             " "(c) porope developers 2026\n",
    "              " "\x83\x52\x83\x93\x83\x70\x83\x43\x83\x8b\x93\xfa\x81\x63\x25\x73\x0a",  // コンパイル日…%s
    " " "\x81\x9a\x20\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x81\x46\x0a",  // ★ オプション：
    // Lines whose one placeholder is the current ending.
    "  " "\x2d\x69\x20\x46\x69\x6c\x65\x4e\x61\x6d\x65\x20\x20\x81\xa8\x20\x20\x93\xfc\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xf0\x8e\x77\x92\xe8\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -i FileName  →  入力ファイル名を指定する%s。
    "  " "\x2d\x6f\x20\x46\x69\x6c\x65\x4e\x61\x6d\x65\x20\x20\x81\xa8\x20\x20\x8f\x6f\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xf0\x8e\x77\x92\xe8\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -o FileName  →  出力ファイル名を指定する%s。
    "                   " "\x83\x66\x83\x74\x83\x48\x83\x8b\x83\x67\x82\xc5\x82\xcd\x95\x57\x8f\x80\x93\xfc\x8f\x6f\x97\xcd\x82\xc9\x82\xc8\x82\xe9\x25\x73\x81\x42\x0a",  // デフォルトでは標準入出力になる%s。
    "    " "\x2d\x68\x2c\x20\x2d\x68\x65\x6c\x70\x20\x20\x81\xa8\x20\x20\x82\xb1\x82\xcc\x83\x77\x83\x8b\x83\x76\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -h, -help  →  このヘルプを表示する%s。
    "           " "\x2d\x6b\x20\x20\x81\xa8\x20\x20\x8c\xea\x94\xf6\x82\xf0\x95\xd0\x89\xbc\x96\xbc\x82\xc9\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -k  →  語尾を片仮名にする%s。
    "    " "\x2d\x73\x2c\x20\x2d\x73\x6a\x69\x73\x20\x20\x81\xa8\x20\x20\x53\x68\x69\x66\x74\x5f\x4a\x49\x53\x20\x82\xc5\x93\xc7\x82\xdd\x8f\x91\x82\xab\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -s, -sjis  →  Shift_JIS で読み書きする%s。
    "    " "\x2d\x75\x2c\x20\x2d\x75\x74\x66\x38\x20\x20\x81\xa8\x20\x20\x55\x54\x46\x2d\x38\x20\x82\xc5\x93\xc7\x82\xdd\x8f\x91\x82\xab\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -u, -utf8  →  UTF-8 で読み書きする%s。
    "                   " "\x83\x66\x83\x74\x83\x48\x83\x8b\x83\x67\x82\xc5\x82\xcd\x20\x53\x68\x69\x66\x74\x5f\x4a\x49\x53\x20\x82\xc9\x82\xc8\x82\xe9\x25\x73\x81\x42\x0a",  // デフォルトでは Shift_JIS になる%s。
    // One per row of ending_options: the option word, its hiragana ending, the current ending.
    " " "\x25\x31\x32\x73\x20\x20\x81\xa8\x20\x20\x8c\xea\x94\xf6\x82\xf0\x81\x75\x25\x73\x81\x76\x82\xc9\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // %12s  →  語尾を「%s」にする%s。
    "      " "\x2d\x65\x20\x54\x65\x78\x74\x20\x20\x81\xa8\x20\x20\x8c\xea\x94\xf6\x82\xf0\x20\x54\x65\x78\x74\x20\x82\xc9\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -e Text  →  語尾を Text にする%s。
    "     " "\x2d\x66\x20\x53\x74\x79\x6c\x65\x20\x20\x81\xa8\x20\x20\x8c\xfb\x92\xb2\x82\xf0\x20\x53\x74\x79\x6c\x65\x20\x82\xc9\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -f Style  →  口調を Style にする%s。
};
// clang-format on
constexpr std::array<std::string_view, 1> shift_jis_display_name{display_name};

constexpr std::string_view build_date_stamp = POROPE_BUILD_DATE;
static_assert(build_date_stamp.size() == 11, "the build date reads like \"Nov  4 2001\"");

struct help_texts {
    const std::array<std::string_view, help_line_count>& lines;
    std::string_view display_name;
};

help_texts texts_in(text_encoding encoding) {
    if (encoding == text_encoding::utf8) {
        return {utf8_spelled<shift_jis_lines>::views,
                utf8_spelled<shift_jis_display_name>::views[0]};
    }
    return {shift_jis_lines, display_name};
}

}  // namespace

std::string_view build_date() {
    return build_date_stamp;
}

std::string help_screen_text(const run_settings& settings) {
    const auto texts = texts_in(settings.encoding);
    const auto& lines = texts.lines;
    const auto& endings =
        settings.encoding == text_encoding::utf8 ? utf8_ending_options : ending_options;
    const std::string ending = current_ending(settings);
    std::string text = "\n";
    text += lines[rule_line];
    append_formatted(text, lines[banner], {texts.display_name, POROPE_VERSION});
    text += lines[credit];
    append_formatted(text, lines[build_date_line], {build_date()});
    text += lines[rule_line];
    text += lines[options_heading];
    for (std::size_t line = first_option_line; line < ending_option_line; ++line) {
        append_formatted(text, lines[line], {ending});
    }
    for (const auto& row : endings) {
        append_formatted(text, lines[ending_option_line],
                         {row[option_word_column], row[hiragana_column], ending});
    }
    append_formatted(text, lines[custom_ending_line], {ending});
    append_formatted(text, lines[style_line], {ending});
    text += lines[rule_line];
    return text;
}

}  // namespace porope
