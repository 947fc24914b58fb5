/*
 * Turns the module's flags, indexes and Python objects into conversion settings, and the library's
 * fault and end values into a name and a bool. settings_of fills in the plain values first, then
 * adds a custom ending and a style and has the library check each one, so a refusal throws before
 * any settings are returned. The functions share no state beyond the constant table of names.
 */
#include "library_terms.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace porope_python {

namespace {

// In the order of porope::ending_fault.
constexpr std::array<const char*, 4> fault_names = {"not_utf8", "too_long", "control",
                                                    "not_in_encoding"};
// Ties the table's length to the value of not_in_encoding, so a change in that value stops the
// build until the names follow; their order is not checked.
static_assert(fault_names.size() ==
              static_cast<std::size_t>(porope::ending_fault::not_in_encoding) + 1);

// The str's code points as UTF-8, a lone surrogate as its three bytes, which the library then
// refuses as not well-formed rather than meet a replacement character.
pybind11::bytes utf8_with_surrogates(const pybind11::handle& text) {
    PyObject* encoded = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass");
    if (encoded == nullptr) throw pybind11::error_already_set();
    return pybind11::reinterpret_steal<pybind11::bytes>(encoded);
}

}  // namespace

porope::conversion_settings settings_of(bool utf8, int ending, bool katakana,
                                        const pybind11::handle& custom,
                                        const pybind11::handle& style, bool ending_wins) {
    constexpr int ending_count = static_cast<int>(porope::cat_ending::myah) + 1;
    // The range is checked before the cast below, because a cast would let any int through; the
    // index of myah is the last one accepted.
    if (ending < 0 || ending >= ending_count) throw std::invalid_argument("no such ending index");
    porope::conversion_settings settings{
        static_cast<porope::cat_ending>(ending),
        katakana ? porope::kana::katakana : porope::kana::hiragana,
        utf8 ? porope::text_encoding::utf8 : porope::text_encoding::shift_jis};
    if (!custom.is_none()) {
        const pybind11::bytes text = utf8_with_surrogates(custom);
        // The view points into text, which lives only to the end of this block.
        settings.custom.emplace(std::string_view(
            PyBytes_AS_STRING(text.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(text.ptr()))));
        (void)porope::ending_text(settings);  // throws when the encoding cannot write it
    }
    if (!style.is_none()) {
        settings.style = style.cast<const porope::style&>();
        settings.ending_over_style = ending_wins;
        // The check reads the encoding, the form and ending_over_style, so it has to come after
        // all three are set.
        const auto fault =
            settings.style->unusable(settings.encoding, settings.form, settings.ending_over_style);
        if (fault) throw *fault;
    }
    return settings;
}

const char* fault_name(porope::ending_fault fault) {
    const auto index = static_cast<std::size_t>(fault);
    if (index >= fault_names.size()) throw std::out_of_range("no such ending fault");
    return fault_names[index];
}

bool ended_normally(porope::conversion_end end) {
    switch (end) {
        case porope::conversion_end::normal: return true;
        case porope::conversion_end::segment_too_long: return false;
        case porope::conversion_end::read_failed:
        case porope::conversion_end::write_failed: break;
    }
    throw std::logic_error("a conversion in memory ended with a read or write failure");
}

}  // namespace porope_python
