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
};

inline std::string_view current_ending(const run_settings& settings) {
    return current_ending(settings.encoding, settings.ending_choice, settings.ending_form);
}

}  // namespace porope
