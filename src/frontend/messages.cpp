/*
 * Turns a message code or a style fault into finished text in the encoding of the run settings and
 * writes it to a stream the caller picks. A code selects a short table of rows, each pairing a
 * line format with the value for its placeholder; the rows are filled in order and joined into one
 * string. Help is handed over whole to the help screen, and a style fault is assembled separately
 * because its second line takes three values. Building text is kept apart from writing it, so the
 * text functions touch no stream.
 */
#include "frontend/messages.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "converter/style/style_reasons.hpp"
#include "converter/tables/utf8_spelling.hpp"
#include "frontend/help_screen.hpp"
#include "frontend/line_format.hpp"

namespace porope {
namespace {

// What fills a line's one placeholder.
enum class fill { ending, command_name };

// Every line once, in Shift_JIS; UTF-8 spells them from these.
enum line : std::size_t {
    // The values index shift_jis_lines, so names and strings must stay in the same order:
    // file_not_found_line is 3 and picks the fourth string. A mismatch still compiles and shows
    // the wrong line.
    bad_argument_count_line,
    check_help_line,
    hint_line,
    file_not_found_line,
    check_file_name_line,
    no_such_option_line,
    abnormal_end_line,
    out_of_memory_line,
    bad_ending_line,
    check_ending_line,
    bad_style_line,
    style_fault_line,
    // Stays last, so that it equals the number of lines before it, now 12, and sizes the array.
    // One string too many fails to compile; one too few leaves an empty view at the end without an
    // error.
    line_count,
};

// clang-format off
constexpr std::array<std::string_view, line_count> shift_jis_lines{
    "\x81\x9a\x20\x88\xf8\x90\x94\x82\xcc\x90\x94\x82\xaa\x82\xa8\x82\xa9\x82\xb5\x82\xa2\x25\x73\x81\x63\x81\x42\x0a",  // ★ 引数の数がおかしい%s…。
    "   " "\x83\x77\x83\x8b\x83\x76\x82\xf0\x8a\x6d\x94\x46\x82\xb7\x82\xe9\x82\xc6\x82\xa2\x82\xa2\x25\x73\x81\x42\x0a",  // ヘルプを確認するといい%s。
    "   " "\x63\x6f\x6d\x6d\x61\x6e\x64\x20\x3a\x20\x25\x73\x20\x2d\x68\x65\x6c\x70\x0a",  // command : %s -help
    "\x81\x9a\x20\x8e\x77\x92\xe8\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe7\x82\xc8\x82\xa2\x25\x73\x81\x63\x81\x42\x0a",  // ★ 指定のファイルが見つからない%s…。
    "   " "\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xf0\x8a\x6d\x94\x46\x82\xb5\x82\xc4\x82\xe0\x82\xa4\x88\xea\x93\x78\x82\xe2\x82\xc1\x82\xc4\x82\xd9\x82\xb5\x82\xa2\x25\x73\x81\x42\x0a",  // ファイル名を確認してもう一度やってほしい%s。
    "\x81\x9a\x20\x82\xbb\x82\xf1\x82\xc8\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xb5\x82\xe7\x82\xc8\x82\xa2\x25\x73\x81\x63\x81\x42\x0a",  // ★ そんなオプションしらない%s…。
    "\x81\x9a\x20\x88\xd9\x8f\xed\x8f\x49\x97\xb9\x82\xb5\x82\xbd\x25\x73\x81\x63\x81\x42\x0a",  // ★ 異常終了した%s…。
    "\x81\x9a\x20\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe8\x82\xc8\x82\xa9\x82\xc1\x82\xbd\x25\x73\x81\x63\x81\x42\x0a",  // ★ メモリが足りなかった%s…。
    "\x81\x9a\x20\x82\xbb\x82\xcc\x8c\xea\x94\xf6\x82\xcd\x8e\x67\x82\xa6\x82\xc8\x82\xa2\x25\x73\x81\x63\x81\x42\x0a",  // ★ その語尾は使えない%s…。
    "   " "\x8c\xea\x94\xf6\x82\xcd\x31\x36\x95\xb6\x8e\x9a\x82\xdc\x82\xc5\x82\xcc\x81\x41\x82\xb1\x82\xcc\x95\xb6\x8e\x9a\x83\x52\x81\x5b\x83\x68\x82\xc5\x8f\x91\x82\xaf\x82\xe9\x95\xb6\x8e\x9a\x82\xc9\x82\xb5\x82\xc4\x82\xd9\x82\xb5\x82\xa2\x25\x73\x81\x42\x0a",  // 語尾は16文字までの、この文字コードで書ける文字にしてほしい%s。
    "\x81\x9a\x20\x82\xbb\x82\xcc\x8c\xfb\x92\xb2\x82\xcd\x8e\x67\x82\xa6\x82\xc8\x82\xa2\x25\x73\x81\x63\x81\x42\x0a",  // ★ その口調は使えない%s…。
    // The line number, the reason, the ending.
    "   " "\x25\x73\x8d\x73\x96\xda\x3a\x20\x25\x73\x25\x73\x81\x42\x0a",  // %s行目: %s%s。
};
// clang-format on

struct message_line {
    line format;
    // One value per row, so only formats with a single placeholder belong in these tables;
    // style_fault_line, which has three, does not.
    fill value;
};

// The hint names the command as users type it, whatever name the program was started under.
constexpr std::string_view command_name = "porope";

// Rows appear on screen in the order they have here.
constexpr std::array bad_argument_count{
    message_line{bad_argument_count_line, fill::ending},
    message_line{check_help_line, fill::ending},
    message_line{hint_line, fill::command_name},
};
constexpr std::array file_not_found{
    message_line{file_not_found_line, fill::ending},
    message_line{check_file_name_line, fill::ending},
};
constexpr std::array no_such_option{
    message_line{no_such_option_line, fill::ending},
    message_line{check_help_line, fill::ending},
    message_line{hint_line, fill::command_name},
};
constexpr std::array abnormal_end{message_line{abnormal_end_line, fill::ending}};
constexpr std::array out_of_memory{message_line{out_of_memory_line, fill::ending}};
constexpr std::array unusable_ending{
    message_line{bad_ending_line, fill::ending},
    message_line{check_ending_line, fill::ending},
};

// Any encoding other than UTF-8 gets the Shift_JIS lines. Both tables are indexed by the same
// enum.
const std::array<std::string_view, line_count>& formats_in(text_encoding encoding) {
    return encoding == text_encoding::utf8 ? utf8_spelled<shift_jis_lines>::views : shift_jis_lines;
}

std::string format_lines(std::span<const message_line> lines, const run_settings& settings) {
    const auto& formats = formats_in(settings.encoding);
    const std::string ending = current_ending(settings);
    std::string text;
    for (const auto& line : lines) {
        // The view may point into ending, which therefore has to outlive the loop body.
        const std::string_view value = line.value == fill::ending ? ending : command_name;
        append_formatted(text, formats[line.format], {value});
    }
    return text;
}

}  // namespace

std::string message_text(unsigned code, const run_settings& settings) {
    switch (code) {
        case MSG_HELP: return help_screen_text(settings);
        case MSG_BAD_ARGUMENT_COUNT: return format_lines(bad_argument_count, settings);
        case MSG_FILE_NOT_FOUND: return format_lines(file_not_found, settings);
        case MSG_NO_SUCH_OPTION: return format_lines(no_such_option, settings);
        case MSG_ABNORMAL_END: return format_lines(abnormal_end, settings);
        case MSG_OUT_OF_MEMORY: return format_lines(out_of_memory, settings);
        case MSG_BAD_ENDING: return format_lines(unusable_ending, settings);
        // An unlisted code gives an empty string, and show_message then writes no bytes.
        default: return {};
    }
}

std::string style_fault_text(const bad_style& fault, const run_settings& settings) {
    const auto& formats = formats_in(settings.encoding);
    const std::string ending = current_ending(settings);
    // The reason has to be in the same encoding as the formats, or one line would mix the two.
    const auto reason = settings.encoding == text_encoding::utf8 ? japanese_reason(fault.fault())
                                                                 : shift_jis_reason(fault.fault());
    std::string text;
    append_formatted(text, formats[bad_style_line], {ending});
    append_formatted(text, formats[style_fault_line],
                     {std::to_string(fault.line()), reason, ending});
    return text;
}

namespace {

// A message that cannot be written has nowhere else to go, so the result is not checked.
void write_message(const std::string& text, std::FILE* out) {
    std::fwrite(text.data(), 1, text.size(), out);
    // Flushing pushes the message out of a buffered stream before the function returns; the stream
    // stays open for the caller.
    std::fflush(out);
}

}  // namespace

void show_message(unsigned code, const run_settings& settings, std::FILE* out) {
    write_message(message_text(code, settings), out);
}

void show_style_fault(const bad_style& fault, const run_settings& settings, std::FILE* out) {
    write_message(style_fault_text(fault, settings), out);
}

}  // namespace porope
