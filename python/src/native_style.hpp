// The library's style for Python: _porope.Style, made from the text's UTF-8 bytes, parsed and
// checked once; and _porope.BadStyle, the library's fault as (line, fault name, reason).
#pragma once

#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

namespace porope_python {

// Adds Style, BadStyle, built_in_styles and the translation of porope::bad_style.
void add_styles(pybind11::module_& module);

// The name of the fault, as the Python layer knows it.
const char* style_fault_name(porope::style_fault fault);

}  // namespace porope_python
