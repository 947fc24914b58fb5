// The module's arguments in the library's terms, and the library's answers in the module's.
// The Python layer has checked the names and types already; these functions see indexes, flags
// and the user's own ending as given, which only the library checks.
#pragma once

#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

namespace porope_python {

// custom is None or a str, style None or a _porope.Style; with ending_wins the ending (or
// custom) goes in front of every mark over the style's ending lines. Throws porope::bad_ending
// for a custom ending and porope::bad_style for a style that the library refuses in the
// encoding and form, so that they are refused before anything is converted.
porope::conversion_settings settings_of(bool utf8, int ending, bool katakana,
                                        const pybind11::handle& custom,
                                        const pybind11::handle& style = pybind11::none(),
                                        bool ending_wins = false);

// The name of the fault, as the Python layer knows it.
const char* fault_name(porope::ending_fault fault);

// True for a normal end, false for a segment too long; a conversion in memory can neither fail
// to read nor to write, so those ends throw.
bool ended_normally(porope::conversion_end end);

}  // namespace porope_python
