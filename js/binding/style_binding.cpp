// The functions behind parseStyle, the built-in styles and the option style. A style is parsed
// once, by the library, into an object of the module's that the JavaScript side holds until its
// Style is collected; settings take a copy, which shares the compiled tables. A fault comes back
// as 1 plus the library's style_fault and its line, written where the caller says.
#include <porope/porope.hpp>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

namespace {

constexpr int out_of_memory = -1;

// The library's fault as the caller reads it: 1 plus the fault, its line at line.
int fault_of(const porope::bad_style& fault, std::uint32_t* line) {
    *line = static_cast<std::uint32_t>(fault.line());
    return 1 + static_cast<int>(fault.fault());
}

std::string_view reason_of(int fault, int japanese) {
    const auto named = static_cast<porope::style_fault>(fault);
    return japanese != 0 ? porope::japanese_reason(named) : porope::english_reason(named);
}

const porope::built_in_style_name& built_in_name(std::size_t index) {
    return porope::style::built_in_styles()[index];
}

}  // namespace

extern "C" {

// Parses the size UTF-8 bytes at text into *made: 0 when the library takes them, 1 plus the
// style_fault (its line at *line) when it does not, out_of_memory when memory runs out.
int porope_style_new(const char* text, std::size_t size, porope::style** made,
                     std::uint32_t* line) {
    *made = nullptr;
    try {
        *made = new porope::style(std::string_view(text, size));
        return 0;
    } catch (const porope::bad_style& fault) {
        return fault_of(fault, line);
    } catch (const std::bad_alloc&) {
        return out_of_memory;
    }
}

// The built-in style at index of the list; null when memory runs out.
porope::style* porope_style_built_in(std::size_t index) {
    try {
        return new porope::style(porope::style::built_in(built_in_name(index).id));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void porope_style_delete(porope::style* style) {
    delete style;
}

const char* porope_style_name_data(const porope::style* style) {
    return style->name().data();
}

std::size_t porope_style_name_size(const porope::style* style) {
    return style->name().size();
}

const char* porope_style_text_data(const porope::style* style) {
    return style->text().data();
}

std::size_t porope_style_text_size(const porope::style* style) {
    return style->text().size();
}

std::size_t porope_built_in_style_count() {
    return porope::style::built_in_styles().size();
}

const char* porope_built_in_style_id_data(std::size_t index) {
    return built_in_name(index).id.data();
}

std::size_t porope_built_in_style_id_size(std::size_t index) {
    return built_in_name(index).id.size();
}

// The reason for a style_fault, in English or (japanese not 0) in Japanese, as UTF-8.
const char* porope_style_reason_data(int fault, int japanese) {
    return reason_of(fault, japanese).data();
}

std::size_t porope_style_reason_size(int fault, int japanese) {
    return reason_of(fault, japanese).size();
}

// Puts the style into the settings, if it can convert text in the settings' encoding and form
// (with ending_wins its ending lines give way to the settings' ending): 0 when it can, 1 plus
// the style_fault (its line at *line) when it cannot, out_of_memory when memory runs out.
int porope_settings_style(porope::conversion_settings* settings, const porope::style* style,
                          int ending_wins, std::uint32_t* line) {
    try {
        const auto fault = style->unusable(settings->encoding, settings->form, ending_wins != 0);
        if (fault) return fault_of(*fault, line);
        settings->style = *style;
        settings->ending_over_style = ending_wins != 0;
        return 0;
    } catch (const std::bad_alloc&) {
        return out_of_memory;
    }
}

}  // extern "C"
