/*
 * Holds a flat view of the object from construction to destruction; a constructor that throws
 * leaves nothing to release.
 */
#include "input_view.hpp"

#include <pybind11/pybind11.h>

namespace porope_python {

input_view::input_view(PyObject* object) {
    if (PyObject_GetBuffer(object, &view_, PyBUF_SIMPLE) != 0) throw pybind11::error_already_set();
}

input_view::~input_view() {
    PyBuffer_Release(&view_);
}

}  // namespace porope_python
