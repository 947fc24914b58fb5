#include "frontend/options.hpp"

#include <array>
#include <string_view>

#include "converter/tables/dialect_tables.hpp"
#include "frontend/messages.hpp"

namespace porope {
namespace {

constexpr std::string_view katakana_word = "-k";
constexpr std::string_view help_word = "-h";
constexpr std::string_view long_help_word = "-help";
constexpr std::string_view input_word = "-i";
constexpr std::string_view output_word = "-o";

struct encoding_word {
    std::string_view word;
    text_encoding encoding;
};
constexpr std::array<encoding_word, 4> encoding_words{{
    {"-s", text_encoding::shift_jis},
    {"-sjis", text_encoding::shift_jis},
    {"-u", text_encoding::utf8},
    {"-utf8", text_encoding::utf8},
}};

bool select_encoding(std::string_view arg, run_settings& settings) {
    for (const auto& [word, encoding] : encoding_words) {
        if (arg == word) {
            settings.encoding = encoding;
            return true;
        }
    }
    return false;
}

bool select_ending(std::string_view arg, run_settings& settings) {
    for (std::size_t row = 0; row < option_count; ++row) {
        if (arg == ending_options[row][option_word_column]) {
            settings.ending_choice = static_cast<int>(row);
            return true;
        }
    }
    return false;
}

}  // namespace

bool parse_options(std::span<const char* const> args, run_settings& settings, std::FILE* messages) {
    for (std::size_t at = 1; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (arg == katakana_word) {
            settings.ending_form = katakana_form;
            continue;
        }
        if (select_ending(arg, settings)) continue;
        if (select_encoding(arg, settings)) continue;
        if (arg == help_word || arg == long_help_word) {
            show_message(MSG_HELP, settings, messages);
            return false;
        }
        if (arg == input_word || arg == output_word) {
            if (at + 1 == args.size()) {
                show_message(MSG_BAD_ARGUMENT_COUNT, settings, messages);
                return false;
            }
            auto& name = arg == input_word ? settings.input_name : settings.output_name;
            name = args[++at];
            continue;
        }
        if (arg.starts_with('-')) {
            show_message(MSG_NO_SUCH_OPTION, settings, messages);
            return false;
        }
        // Any other argument is ignored.
    }
    return true;
}

}  // namespace porope
