// The settings of a conversion with a style, as the segment converter takes them.
#pragma once

#include <string_view>

#include "converter/segment_converter.hpp"
#include "converter/style/style_tables.hpp"
#include "porope/porope.hpp"

namespace porope {

// Throws the bad_style that keeps the settings' style from converting in their encoding.
void check_style(const conversion_settings& settings);

template <typename encoding>
const encoded_style<encoding>& encoded(const style& chosen) {
    if constexpr (encoding::encoding == text_encoding::utf8) {
        return chosen.compiled().utf8;
    } else {
        return chosen.compiled().shift_jis;
    }
}

// The rows, marks and endings of the settings; ending is ending_text(settings). The views point
// into the settings' style, which must outlive the converter.
template <typename encoding>
segment_style<encoding> segment_style_of(const conversion_settings& settings,
                                         std::string_view ending) {
    segment_style<encoding> made;
    made.ending = ending;
    if (!settings.style) return made;
    const auto& compiled = encoded<encoding>(*settings.style);
    const auto& definition = settings.style->compiled().definition;
    made.rules = compiled.built_in_rows ? &built_in_table<encoding> : &compiled.rules.table;
    const auto ending_for = [&](std::size_t mark) -> std::optional<std::string_view> {
        const auto& own = definition.ending_for.at(mark);
        if (settings.ending_over_style || !own) return std::nullopt;
        return own->ending.written(settings.encoding, settings.form);
    };
    if (!compiled.marks) {
        for (std::size_t mark = 0; mark < made.mark_endings.size(); ++mark) {
            made.mark_endings[mark] = ending_for(mark);
        }
        return made;
    }
    made.marks = &*compiled.marks;
    for (std::size_t slot = 0; slot < definition.ending_for.size(); ++slot) {
        const bool kept = slot < compiled.mark_kept.size() ? compiled.mark_kept[slot]
                                                           : definition.line_end.has_value();
        made.own_endings.at(slot) = kept ? ending_for(slot).value_or(ending) : ending;
    }
    return made;
}

}  // namespace porope
