// What the command line decides for one run.
#pragma once

#include <optional>
#include <string>

#include "converter/text_encodings.hpp"
#include "porope/porope.hpp"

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
    // The style of -f, which the walk leaves only when it can convert in the encoding and form.
    std::optional<porope::style> style{};
    // An ending option was given, which goes in front of every mark whatever the style's ending
    // lines say.
    bool ending_given = false;
};

// What the converter is given for the run.
inline conversion_settings conversion_settings_of(const run_settings& settings) {
    conversion_settings conversion;
    conversion.ending = static_cast<cat_ending>(settings.ending_choice);
    conversion.form = static_cast<kana>(settings.ending_form);
    conversion.encoding = settings.encoding;
    conversion.custom = settings.custom;
    conversion.style = settings.style;
    conversion.ending_over_style = settings.ending_given;
    return conversion;
}

// The ending that the messages speak with: the one the run puts in front of the marks, or the
// style's own ending line where no ending option overrides it.
inline std::string current_ending(const run_settings& settings) {
    const auto conversion = conversion_settings_of(settings);
    return std::string(ending_text(conversion));
}

}  // namespace porope
