#include "frontend/help_screen.hpp"

#include <array>
#include <string_view>

#include "converter/dialect_tables.hpp"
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

// clang-format off
constexpr std::string_view rule_line = "=======================================================\n";
constexpr std::string_view banner = "                " "\x25\x73\x5b\x76\x65\x72\x20\x25\x73\x5d\x0a";  // %s[ver %s]
constexpr std::string_view credit = "             " "(c) porope developers 2026\n";
constexpr std::string_view build_date_line = "              " "\x83\x52\x83\x93\x83\x70\x83\x43\x83\x8b\x93\xfa\x81\x63\x25\x73\x0a";  // コンパイル日…%s
constexpr std::string_view options_heading = " " "\x81\x9a\x20\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x81\x46\x0a";  // ★ オプション：

// Lines whose one placeholder is the current ending.
constexpr std::array<std::string_view, 5> option_lines{
    "  " "\x2d\x69\x20\x46\x69\x6c\x65\x4e\x61\x6d\x65\x20\x20\x81\xa8\x20\x20\x93\xfc\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xf0\x8e\x77\x92\xe8\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -i FileName  →  入力ファイル名を指定する%s。
    "  " "\x2d\x6f\x20\x46\x69\x6c\x65\x4e\x61\x6d\x65\x20\x20\x81\xa8\x20\x20\x8f\x6f\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xf0\x8e\x77\x92\xe8\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -o FileName  →  出力ファイル名を指定する%s。
    "                   " "\x83\x66\x83\x74\x83\x48\x83\x8b\x83\x67\x82\xc5\x82\xcd\x95\x57\x8f\x80\x93\xfc\x8f\x6f\x97\xcd\x82\xc9\x82\xc8\x82\xe9\x25\x73\x81\x42\x0a",  // デフォルトでは標準入出力になる%s。
    "    " "\x2d\x68\x2c\x20\x2d\x68\x65\x6c\x70\x20\x20\x81\xa8\x20\x20\x82\xb1\x82\xcc\x83\x77\x83\x8b\x83\x76\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -h, -help  →  このヘルプを表示する%s。
    "           " "\x2d\x6b\x20\x20\x81\xa8\x20\x20\x8c\xea\x94\xf6\x82\xf0\x95\xd0\x89\xbc\x96\xbc\x82\xc9\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a",  // -k  →  語尾を片仮名にする%s。
};

// One per row of ending_options: the option word, its hiragana ending, the current ending.
constexpr std::string_view ending_option_line = " " "\x25\x31\x32\x73\x20\x20\x81\xa8\x20\x20\x8c\xea\x94\xf6\x82\xf0\x81\x75\x25\x73\x81\x76\x82\xc9\x82\xb7\x82\xe9\x25\x73\x81\x42\x0a";  // %12s  →  語尾を「%s」にする%s。
// clang-format on

constexpr std::string_view build_date_stamp = POROPE_BUILD_DATE;
static_assert(build_date_stamp.size() == 11, "the build date reads like \"Nov  4 2001\"");

}  // namespace

std::string_view build_date() {
    return build_date_stamp;
}

std::string help_screen_text(const run_settings& settings) {
    std::string text = "\n";
    text += rule_line;
    append_formatted(text, banner, {display_name, POROPE_VERSION});
    text += credit;
    append_formatted(text, build_date_line, {build_date()});
    text += rule_line;
    text += options_heading;
    for (auto line : option_lines) append_formatted(text, line, {current_ending(settings)});
    for (const auto& row : ending_options) {
        append_formatted(text, ending_option_line,
                         {row[option_word_column], row[hiragana_column], current_ending(settings)});
    }
    text += rule_line;
    return text;
}

}  // namespace porope
