// What the command line decides for one run.
#pragma once

#include <optional>
#include <string>

#include "converter/text_encodings.hpp"

namespace porope {

struct run_settings {
    std::optional<std::string> input_name;   // none: standard input
    std::optional<std::string> output_name;  // none: standard output
    int ending_choice = default_ending_choice;
    int ending_form = hiragana_form;
    text_encoding encoding = text_encoding::shift_jis;  // of the text, the messages and the help
    // An ending of the user's own, in place of ending_choice; the walk of the options leaves
    // only one that the encoding can write in ending_form.
    std::optional<custom_ending> custom{};
};

inline std::string_view current_ending(const run_settings& settings) {
    if (settings.custom) {
        return settings.custom->written(settings.encoding, static_cast<kana>(settings.ending_form));
    }
    return current_ending(settings.encoding, settings.ending_choice, settings.ending_form);
}

}  // namespace porope
