// The style parser over arbitrary texts: it either gives a style whose parts keep the format's
// limits, or throws a bad_style for a line the text has. A style made from the text must convert
// a few sentences in both encodings without a fault, or tell why Shift_JIS cannot use it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converter/style/style_definition.hpp"
#include "converter/utf8_character.hpp"
#include "fuzz_check.hpp"
#include "porope/porope.hpp"

namespace porope::fuzz {
namespace {

// Counts the bytes that do not continue a UTF-8 character, so ね〜, six bytes, gives 2. A stray
// continuation byte adds nothing, so a small count alone does not bound the size in bytes.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return !is_utf8_continuation(static_cast<unsigned char>(byte));
    }));
}

std::size_t lines_of(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void check_definition(const style_definition& style, std::string_view text) {
    require(style.marks.size() <= 16, "more than 16 marks");
    require(style.ending_for.size() == style.marks.size() + 1, "an ending-for slot is missing");
    // The limit in bytes, four for each of 40 characters, also stops a long run of continuation
    // bytes, which the character count would take for 0.
    require(style.name.size() <= 4 * 40 && characters(style.name) <= 40, "a name too long");
    for (const auto& mark : style.marks) {
        require(characters(mark.text) == 1, "a mark of other than one character", mark.text);
    }
    for (const auto& row : style.rows) {
        require(row.line >= 1 && row.line <= lines_of(text), "a row's line is not in the text");
        const auto old_size = characters(row.old_text);
        require(old_size >= 1 && old_size <= 16, "an old text out of bounds", row.old_text);
        require(characters(row.new_text) <= 16, "a new text too long", row.new_text);
        // Only a replace row must have a new text; a row of another kind may leave it empty.
        require(row.kind != row_kind::replace || !row.new_text.empty(), "a replace with nothing");
        for (const auto& mark : style.marks) {
            require(row.old_text.find(mark.text) == std::string::npos, "an old text holds a mark");
        }
    }
}

// Runs only on a text that parse_style took. No handler surrounds the constructor or the UTF-8
// conversion, so a bad_style from either ends the process as a failure.
void check_conversions(std::string_view text) {
    const style made(text);
    const std::string utf8_text = "本当なのです。\nそうかしら？ね〜！\r\n　\nまた";
    conversion_settings settings;
    settings.style = made;
    settings.encoding = text_encoding::utf8;
    require(convert(utf8_text, settings).end == conversion_end::normal, "UTF-8 ended abnormally");
    settings.encoding = text_encoding::shift_jis;
    for (const auto form : {kana::hiragana, kana::katakana}) {
        settings.form = form;
        for (const bool ending_wins : {false, true}) {
            settings.ending_over_style = ending_wins;
            // Asked before converting, so that the answer can be held against what convert does: a
            // fault must come back as a bad_style with the same line and kind, and no fault must
            // mean a normal end.
            const auto fault = made.unusable(text_encoding::shift_jis, form, ending_wins);
            try {
                // The Shift_JIS bytes of 本当です。 and a newline.
                const auto converted = convert(
                    std::string_view("\x96\x7b\x93\x96\x82\xc5\x82\xb7\x81\x42\n"), settings);
                require(!fault, "a style Shift_JIS cannot use converted");
                require(converted.end == conversion_end::normal, "Shift_JIS ended abnormally");
            } catch (const bad_style& refused) {
                require(fault.has_value(), "a usable style refused", refused.what());
                require(refused.line() == fault->line() && refused.fault() == fault->fault(),
                        "the conversion refused another fault than unusable told");
            }
        }
    }
}

}  // namespace
}  // namespace porope::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace porope;
    using namespace porope::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // A broken limit aborts in require instead of throwing, so the handler below sees only
        // what parse_style refuses.
        check_definition(parse_style(text), text);
    } catch (const bad_style& fault) {
        require(fault.line() <= lines_of(text), "a fault on a line the text lacks", fault.what());
        require((fault.line() == 0) == (fault.fault() == style_fault::too_large),
                "line 0 for other than a text too large", fault.what());
        // parse_style is given no encoding; this fault can come only once one is chosen.
        require(fault.fault() != style_fault::not_in_shift_jis, "the parser judged Shift_JIS");
        return 0;
    }
    check_conversions(text);
    return 0;
}
