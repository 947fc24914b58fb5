// A plain model of conversion with a style, one byte at a time as the text comes, with the
// style's rows, marks and endings spelled for the text's encoding by iconv(3), not by the
// library: what the fast converter must give for any split of the input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/style/style_definition.hpp"

namespace porope::test {

struct style_model_result {
    std::string output;
    bool normal;  // false: a segment outgrew the read limit
};

// input in encoding ("CP932" or "UTF-8"); the endings in form, or ending alone in front of
// every mark when given (the caller's ending winning over the style's). The style must be
// usable in that encoding.
style_model_result convert_with_style_model(const style_definition& style, std::string_view input,
                                            bool shift_jis, bool katakana,
                                            std::string_view default_ending, bool ending_wins);

}  // namespace porope::test
