/*
 * Offers the library's style to Python as the class Style and its refusals as the exception
 * BadStyle. add_styles registers the exception translator and then the class, whose constructor
 * hands UTF-8 bytes to the library and whose properties decode its text to str. A bad_style that
 * leaves a bound function, be it the constructor or settings_of, reaches the translator, which
 * builds the exception's arguments with style_fault_name and utf8_str.
 */
#include "native_style.hpp"

#include <array>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace py = pybind11;

namespace porope_python {
namespace {

// One name a row, in the order of porope::style_fault.
// clang-format off
constexpr std::array<const char*, 15> style_fault_names = {
    "too_large",
    "not_utf8",
    "control",
    "unknown_directive",
    "missing_field",
    "extra_field",
    "bad_name",
    "bad_text",
    "bad_ending",
    "bad_mark",
    "too_many_marks",
    "repeated",
    "unknown_mark",
    "mark_in_old",
    "not_in_shift_jis",
};
// clang-format on
static_assert(style_fault_names.size() ==
              static_cast<std::size_t>(porope::style_fault::not_in_shift_jis) + 1);

py::str utf8_str(std::string_view text) {
    // Strict decoding raises UnicodeDecodeError for bytes that are not UTF-8 instead of replacing
    // them.
    PyObject* decoded =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
    if (decoded == nullptr) throw py::error_already_set();
    // The decoder returned a new reference; stealing it hands that one to the str without a second
    // count.
    return py::reinterpret_steal<py::str>(decoded);
}

porope::style style_of(const py::bytes& text) {
    return porope::style(std::string_view(PyBytes_AS_STRING(text.ptr()),
                                          static_cast<std::size_t>(PyBytes_GET_SIZE(text.ptr()))));
}

py::list built_in_styles() {
    py::list listed;
    for (const auto& style : porope::style::built_in_styles()) {
        listed.append(py::make_tuple(utf8_str(style.id), utf8_str(style.name)));
    }
    return listed;
}

// The library's fault as _porope.BadStyle(line, fault name, reason); the package raises its
// own InvalidStyle from it.
void translate_bad_style(py::module_& module) {
    // Static, because the lambda below captures nothing and still needs the exception type
    // whenever it is called later.
    static const py::exception<porope::bad_style> bad_style(module, "BadStyle", PyExc_ValueError);
    // pybind11 takes a function pointer of this signature.
    py::register_exception_translator(
        [](std::exception_ptr thrown) {  // NOLINT(performance-unnecessary-value-param)
            try {
                // An exception of another type leaves this try uncaught, and pybind11 passes it on
                // to the next translator.
                if (thrown) std::rethrow_exception(thrown);
            } catch (const porope::bad_style& fault) {
                const py::tuple arguments = py::make_tuple(
                    fault.line(), style_fault_name(fault.fault()), utf8_str(fault.reason()));
                // Python spreads a tuple given as the value into the exception's args, so the
                // package finds three items there and not one tuple.
                PyErr_SetObject(bad_style.ptr(), arguments.ptr());
            }
        });
}

}  // namespace

const char* style_fault_name(porope::style_fault fault) {
    const auto index = static_cast<std::size_t>(fault);
    // Guards the array access: with 15 names, index 14 is the last accepted.
    if (index >= style_fault_names.size()) throw std::out_of_range("no such style fault");
    return style_fault_names[index];
}

void add_styles(py::module_& module) {
    translate_bad_style(module);
    // settings_of casts its style argument to porope::style, which pybind11 can do only for a
    // class registered like this.
    py::class_<porope::style>(module, "Style")
        .def(py::init(&style_of), py::arg("text"))
        .def_static(
            "built_in", [](const std::string& id) { return porope::style::built_in(id); },
            py::arg("id"))
        .def_property_readonly("name",
                               [](const porope::style& style) { return utf8_str(style.name()); })
        .def_property_readonly("text",
                               [](const porope::style& style) { return utf8_str(style.text()); });
    module.def("built_in_styles", &built_in_styles);
}

}  // namespace porope_python
