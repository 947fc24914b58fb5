#include "frontend/options.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "converter/tables/dialect_tables.hpp"
#include "frontend/messages.hpp"

namespace porope {
namespace {

constexpr std::string_view katakana_word = "-k";
constexpr std::string_view help_word = "-h";
constexpr std::string_view long_help_word = "-help";
constexpr std::string_view input_word = "-i";
constexpr std::string_view output_word = "-o";
constexpr std::string_view custom_ending_word = "-e";
constexpr std::string_view long_custom_ending_word = "-ending";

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

// The ending options read so far, from the last built-in one on. Whether a custom ending can
// be written is known only at the end of the walk, with the encoding and form then chosen; one
// that cannot gives way to the last one before it that can, or to the built-in one.
class ending_choices {
  public:
    bool select_built_in(std::string_view arg) {
        for (std::size_t row = 0; row < option_count; ++row) {
            if (arg == ending_options[row][option_word_column]) {
                choice_ = static_cast<int>(row);
                customs_.clear();
                return true;
            }
        }
        return false;
    }
    void select(custom_ending ending) { customs_.push_back(std::move(ending)); }

    // Puts the last ending that can be written into settings; false when it is not the last
    // one chosen.
    bool settle(run_settings& settings) const {
        settings.ending_choice = choice_;
        settings.custom.reset();
        const auto form = static_cast<kana>(settings.ending_form);
        for (auto ending = customs_.rbegin(); ending != customs_.rend(); ++ending) {
            if (ending->writable(settings.encoding, form)) {
                settings.custom = *ending;
                return ending == customs_.rbegin();
            }
        }
        return customs_.empty();
    }

  private:
    int choice_ = default_ending_choice;
    std::vector<custom_ending> customs_;
};

// Every end of the walk but a refused ending: the message asked for, unless the ending in
// force cannot be written, which is told instead.
bool end_walk(const ending_choices& endings, std::optional<unsigned> code, run_settings& settings,
              std::FILE* messages) {
    if (!endings.settle(settings)) {
        show_message(MSG_BAD_ENDING, settings, messages);
        return false;
    }
    if (!code) return true;
    show_message(*code, settings, messages);
    return false;
}

}  // namespace

bool parse_options(std::span<const char* const> args, run_settings& settings, std::FILE* messages) {
    return parse_options(args, args, settings, messages);
}

bool parse_options(std::span<const char* const> args, std::span<const char* const> utf8_args,
                   run_settings& settings, std::FILE* messages) {
    ending_choices endings;
    for (std::size_t at = 1; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (arg == katakana_word) {
            settings.ending_form = katakana_form;
            continue;
        }
        if (endings.select_built_in(arg)) continue;
        if (select_encoding(arg, settings)) continue;
        if (arg == help_word || arg == long_help_word) {
            return end_walk(endings, MSG_HELP, settings, messages);
        }
        const bool names_file = arg == input_word || arg == output_word;
        if (names_file || arg == custom_ending_word || arg == long_custom_ending_word) {
            if (at + 1 == args.size()) {
                return end_walk(endings, MSG_BAD_ARGUMENT_COUNT, settings, messages);
            }
            ++at;
            if (names_file) {
                auto& name = arg == input_word ? settings.input_name : settings.output_name;
                name = args[at];
                continue;
            }
            try {
                endings.select(custom_ending(std::string_view(utf8_args[at])));
            } catch (const bad_ending&) {
                endings.settle(settings);
                show_message(MSG_BAD_ENDING, settings, messages);
                return false;
            }
            continue;
        }
        if (arg.starts_with('-')) {
            return end_walk(endings, MSG_NO_SUCH_OPTION, settings, messages);
        }
        // Any other argument is ignored.
    }
    return end_walk(endings, std::nullopt, settings, messages);
}

}  // namespace porope
