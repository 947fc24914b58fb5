// Conversion with a style of the input's own against the plain model of it. The input is a
// style's text, a 00 byte, one byte of settings and the text to convert: the converter must give
// the model's bytes whole and split where the settings byte says, in the encoding it chooses.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "converter/style/style_definition.hpp"
#include "fuzz_check.hpp"
#include "iconv_text.hpp"
#include "porope/porope.hpp"
#include "style_model.hpp"

namespace porope::fuzz {
namespace {

void check(std::string_view data) {
    const auto separator = data.find('\0');
    if (separator == std::string_view::npos || separator + 1 >= data.size()) return;
    const auto style_text = data.substr(0, separator);
    const auto settings_byte = static_cast<unsigned char>(data[separator + 1]);
    const auto text = data.substr(separator + 2);
    std::optional<style_definition> definition;
    std::optional<style> made;
    try {
        definition = parse_style(style_text);
        made.emplace(style_text);
    } catch (const bad_style&) {
        return;
    }
    conversion_settings settings;
    settings.style = made;
    settings.encoding = (settings_byte & 1) != 0 ? text_encoding::utf8 : text_encoding::shift_jis;
    settings.form = (settings_byte & 2) != 0 ? kana::katakana : kana::hiragana;
    settings.ending_over_style = (settings_byte & 4) != 0;
    settings.ending = static_cast<cat_ending>((settings_byte >> 3) % 8);
    if (made->unusable(settings.encoding, settings.form, settings.ending_over_style)) return;
    // The model spells the style with iconv, which knows no form of 〜 in code page 932.
    if (settings.encoding == text_encoding::shift_jis &&
        (style_text.find("\xe3\x80\x9c") != std::string_view::npos)) {
        return;
    }
    const auto ending = ending_text(settings);
    const bool shift_jis = settings.encoding == text_encoding::shift_jis;
    const auto expected = test::convert_with_style_model(
        *definition, text, shift_jis, settings.form == kana::katakana,
        settings.ending_over_style || !definition->ending ? ending : std::string_view{},
        settings.ending_over_style);
    const auto whole = convert(text, settings);
    require(whole.text == expected.output, "the converter with a style differs from the model");
    require((whole.end == conversion_end::normal) == expected.normal, "the end differs");
    const std::size_t cut = text.empty() ? 0 : (settings_byte * 7919u) % (text.size() + 1);
    porope::converter incremental(settings);
    std::string output;
    incremental.feed(text.substr(0, cut), output);
    incremental.feed(text.substr(cut), output);
    incremental.finish(output);
    require(output == expected.output, "the converter with a style in two blocks differs");
}

}  // namespace
}  // namespace porope::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    porope::fuzz::check({reinterpret_cast<const char*>(data), size});
    return 0;
}
