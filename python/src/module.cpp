// porope._porope: the converter library for the package porope, whose Python layer checks and
// names the arguments and raises SegmentTooLong from the flags these functions return.
#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

#include "batch_conversion.hpp"
#include "bytes_output.hpp"
#include "input_view.hpp"
#include "library_terms.hpp"
#include "native_converter.hpp"
#include "native_style.hpp"
#include "without_gil.hpp"

#include <exception>

namespace py = pybind11;

namespace porope_python {
namespace {

// Strict decoding raises UnicodeDecodeError for malformed bytes instead of putting in replacement
// characters. The decoder returns a new reference, or null with the Python error set, so the str
// steals it without raising the count.
py::str utf8_str(std::string_view text) {
    PyObject* decoded =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
    if (decoded == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

// The characters as UTF-8; a lone surrogate raises UnicodeEncodeError, as str.encode does.
py::bytes utf8_bytes(const py::str& text) {
    PyObject* encoded = PyUnicode_AsUTF8String(text.ptr());
    if (encoded == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::bytes>(encoded);
}

py::tuple convert_text(const py::str& text, const porope::conversion_settings& settings) {
    const py::bytes input = utf8_bytes(text);
    const std::string_view bytes(PyBytes_AS_STRING(input.ptr()),
                                 static_cast<std::size_t>(PyBytes_GET_SIZE(input.ptr())));
    const porope::converted_text result =
        without_gil(bytes.size(), [&] { return porope::convert(bytes, settings); });
    const bool normal = ended_normally(result.end);
    return py::make_tuple(utf8_str(result.text), normal);
}

py::tuple convert_bytes(const py::object& data, const porope::conversion_settings& settings) {
    const input_view input(data.ptr());
    const std::string_view bytes = input.bytes();
    bytes_output output(expected_output(bytes.size()));
    const porope::converted_size result =
        without_gil(bytes.size(), [&] { return porope::convert(bytes, output, settings); });
    const bool normal = ended_normally(result.end);
    return py::make_tuple(output.take(result.size), normal);
}

// Where the conversion of data stopped: in front of the segment that outgrew the read limit, or
// at its end. The edits make that offset known; the converted text is not kept.
std::size_t unconverted_from(const py::object& data, const porope::conversion_settings& settings) {
    const input_view input(data.ptr());
    const std::string_view bytes = input.bytes();
    return without_gil(bytes.size(), [&] { return porope::convert_edits(bytes, settings).rest; });
}

py::str ending_text(const porope::conversion_settings& settings) {
    return utf8_str(porope::ending_text(settings));
}

// The library's refusal of an ending as _porope.BadEnding, a ValueError whose argument is the
// fault's name; the package raises its own InvalidEnding from it.
void translate_bad_ending(py::module_& module) {
    static const py::exception<porope::bad_ending> bad_ending(module, "BadEnding",
                                                              PyExc_ValueError);
    // pybind11 takes a function pointer of this signature.
    py::register_exception_translator(
        [](std::exception_ptr thrown) {  // NOLINT(performance-unnecessary-value-param)
            try {
                if (thrown) std::rethrow_exception(thrown);
            } catch (const porope::bad_ending& refused) {
                PyErr_SetString(bad_ending.ptr(), fault_name(refused.fault()));
            }
        });
}

}  // namespace
}  // namespace porope_python

PYBIND11_MODULE(_porope, module) {
    using namespace porope_python;
    module.doc() = "The porope converter library; use the package porope, which checks arguments.";
    module.attr("__version__") = POROPE_VERSION;
    translate_bad_ending(module);
    add_styles(module);
    // Every conversion takes the settings made once from the package's options; a style, and
    // whether the ending wins over its ending lines, by keyword, none by default.
    py::class_<porope::conversion_settings>(module, "Settings")
        .def(py::init(&settings_of), py::arg("utf8"), py::arg("ending"), py::arg("katakana"),
             py::arg("custom"), py::kw_only(), py::arg("style") = py::none(),
             py::arg("ending_wins") = false);
    module.def("convert", &convert_text, py::arg("text"), py::arg("settings"));
    module.def("convert_bytes", &convert_bytes, py::arg("data"), py::arg("settings"));
    module.def("convert_many", &convert_many, py::arg("texts"), py::arg("settings"),
               py::arg("surrogates"));
    module.def("unconverted_from", &unconverted_from, py::arg("data"), py::arg("settings"));
    module.def("ending_text", &ending_text, py::arg("settings"));
    py::class_<native_converter>(module, "Converter")
        .def(py::init<const porope::conversion_settings&>(), py::arg("settings"))
        .def("feed", &native_converter::feed, py::arg("data"))
        .def("finish", &native_converter::finish)
        .def("feed_into", &native_converter::feed_into, py::arg("data"), py::arg("output"))
        .def("finish_into", &native_converter::finish_into, py::arg("output"));
}
