/*
 * Reads UTF-16 from front to back, joins each surrogate pair into one code point and appends its
 * bytes through put_utf8.
 */
#include "frontend/utf16_text.hpp"

#include "converter/tables/utf8_spelling.hpp"

namespace porope {
namespace {

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}
bool is_low_surrogate(char16_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view text) {
    std::string utf8;
    // Enough for any text: one unit takes at most three bytes, and a pair takes four for its two
    // units.
    utf8.reserve(3 * text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code_point = text[at];
        if (is_high_surrogate(text[at]) && at + 1 < text.size() && is_low_surrogate(text[at + 1])) {
            // d83d de00 gives 0x10000 + 0xf400 + 0x200 = 0x1f600; ++at steps over the low half.
            code_point = 0x10000 + ((code_point - 0xd800) << 10) + (text[++at] - 0xdc00u);
        }
        char bytes[4];
        utf8.append(bytes, put_utf8(code_point, bytes));
    }
    return utf8;
}

}  // namespace porope
