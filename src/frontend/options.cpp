#include "frontend/options.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "converter/tables/dialect_tables.hpp"
#include "frontend/messages.hpp"
#include "frontend/style_file.hpp"

namespace porope {
namespace {

constexpr std::string_view katakana_word = "-k";
constexpr std::string_view help_word = "-h";
constexpr std::string_view long_help_word = "-help";
constexpr std::string_view input_word = "-i";
constexpr std::string_view output_word = "-o";
constexpr std::string_view custom_ending_word = "-e";
constexpr std::string_view long_custom_ending_word = "-ending";
constexpr std::string_view style_word = "-f";
constexpr std::string_view long_style_word = "-style";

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

// The style a -f names: one that comes with porope by its id, or else a file's text. A file
// called like a built-in style is reached by a path (./cat).
struct file_not_readable {};
using style_read = std::variant<style, file_not_readable, bad_style>;

style_read read_style(const std::string& name) {
    for (const auto& built_in : style::built_in_styles()) {
        if (name == built_in.id) return style::built_in(name);
    }
    const auto text = read_style_file(name);
    if (!text) return file_not_readable{};
    try {
        return style(*text);
    } catch (const bad_style& fault) {
        return fault;
    }
}

// How the walk ends when nothing keeps it from going on: the endings and the style in force,
// or the fault that the encoding and form chosen find in them.
enum class settled { usable, bad_ending, bad_style };

// The ending options and styles read so far. Whether a custom ending can be written, and a
// style converted, is known only at the end of the walk, with the encoding and form then
// chosen. A custom ending that cannot gives way to the last one before it that can, or to the
// built-in one, with the style that was in force then; a style that cannot gives way to the
// last one before it that can, or to none.
class ending_choices {
  public:
    bool select_built_in(std::string_view arg) {
        for (std::size_t row = 0; row < option_count; ++row) {
            if (arg == ending_options[row][option_word_column]) {
                choice_ = static_cast<int>(row);
                built_in_given_ = true;
                customs_.clear();
                return true;
            }
        }
        return false;
    }
    void select(custom_ending ending) { customs_.push_back({std::move(ending), styles_.size()}); }
    void select(style chosen) { styles_.push_back(std::move(chosen)); }

    // Puts the endings and style in force into settings, or those that stand in for them when
    // they cannot be used; fault is then the style's.
    settled settle(run_settings& settings, std::optional<bad_style>& fault) const {
        settings.ending_choice = choice_;
        settings.custom.reset();
        const auto form = static_cast<kana>(settings.ending_form);
        auto usable = customs_.rbegin();
        while (usable != customs_.rend() && !usable->ending.writable(settings.encoding, form)) {
            ++usable;
        }
        const auto kept = static_cast<std::size_t>(customs_.rend() - usable);  // customs in force
        if (kept > 0) settings.custom = customs_[kept - 1].ending;
        settings.ending_given = built_in_given_ || kept > 0;
        if (kept < customs_.size()) {
            // The state before the first refused ending after the one kept.
            settings.style = last_usable_style(customs_[kept].styles_before, settings);
            return settled::bad_ending;
        }
        settings.style.reset();
        if (styles_.empty()) return settled::usable;
        const auto& chosen = styles_.back();
        fault = chosen.unusable(settings.encoding, form, settings.ending_given);
        settings.style = fault ? last_usable_style(styles_.size() - 1, settings) : chosen;
        return fault ? settled::bad_style : settled::usable;
    }

  private:
    // Of the first count styles read, the last that can be used with the settings' endings.
    std::optional<style> last_usable_style(std::size_t count, const run_settings& settings) const {
        const auto form = static_cast<kana>(settings.ending_form);
        for (std::size_t at = count; at-- > 0;) {
            if (!styles_[at].unusable(settings.encoding, form, settings.ending_given)) {
                return styles_[at];
            }
        }
        return std::nullopt;
    }

    struct chosen_custom {
        custom_ending ending;
        std::size_t styles_before;  // how many -f had been read when it was chosen
    };
    int choice_ = default_ending_choice;
    bool built_in_given_ = false;
    std::vector<chosen_custom> customs_;  // since the last built-in ending
    std::vector<style> styles_;
};

// Every end of the walk but a refused ending or style text: the message asked for, unless the
// ending or style in force cannot be used, which is told instead. message tells a style's own
// fault found at its -f.
bool end_walk(const ending_choices& endings,
              std::variant<std::monostate, unsigned, bad_style> message, run_settings& settings,
              std::FILE* messages) {
    std::optional<bad_style> fault;
    switch (endings.settle(settings, fault)) {
        case settled::bad_ending: show_message(MSG_BAD_ENDING, settings, messages); return false;
        case settled::bad_style: show_style_fault(*fault, settings, messages); return false;
        case settled::usable: break;
    }
    if (const auto* code = std::get_if<unsigned>(&message)) {
        show_message(*code, settings, messages);
        return false;
    }
    if (const auto* own = std::get_if<bad_style>(&message)) {
        show_style_fault(*own, settings, messages);
        return false;
    }
    return true;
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
        const bool names_style = arg == style_word || arg == long_style_word;
        if (names_file || names_style || arg == custom_ending_word ||
            arg == long_custom_ending_word) {
            if (at + 1 == args.size()) {
                return end_walk(endings, MSG_BAD_ARGUMENT_COUNT, settings, messages);
            }
            ++at;
            if (names_file) {
                auto& name = arg == input_word ? settings.input_name : settings.output_name;
                name = args[at];
                continue;
            }
            if (names_style) {
                auto read = read_style(args[at]);
                if (std::holds_alternative<file_not_readable>(read)) {
                    return end_walk(endings, MSG_FILE_NOT_FOUND, settings, messages);
                }
                if (auto* fault = std::get_if<bad_style>(&read)) {
                    return end_walk(endings, *fault, settings, messages);
                }
                endings.select(std::get<style>(std::move(read)));
                continue;
            }
            try {
                endings.select(custom_ending(std::string_view(utf8_args[at])));
            } catch (const bad_ending&) {
                std::optional<bad_style> ignored;
                endings.settle(settings, ignored);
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
    return end_walk(endings, std::monostate{}, settings, messages);
}

}  // namespace porope
