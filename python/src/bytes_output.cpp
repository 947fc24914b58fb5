#include "bytes_output.hpp"

#include <new>
#include <utility>

namespace porope_python {

bytes_output::~bytes_output() {
    Py_XDECREF(bytes_);
}

porope::memory_block bytes_output::grow(std::size_t /*kept*/, std::size_t size) {
    if (size > static_cast<std::size_t>(PY_SSIZE_T_MAX)) throw std::bad_alloc();
    const auto length = static_cast<Py_ssize_t>(size);
    pybind11::gil_scoped_acquire gil;
    // Resizing keeps the bytes already written; on failure it frees the object.
    if (bytes_ == nullptr) {
        bytes_ = PyBytes_FromStringAndSize(nullptr, length);
    } else if (_PyBytes_Resize(&bytes_, length) != 0) {
        bytes_ = nullptr;
    }
    if (bytes_ == nullptr) {
        // pybind11 turns bad_alloc into MemoryError once the library has let go.
        PyErr_Clear();
        throw std::bad_alloc();
    }
    return {PyBytes_AS_STRING(bytes_), size};
}

pybind11::bytes bytes_output::take(std::size_t size) {
    if (bytes_ == nullptr) return pybind11::bytes();
    const auto length = static_cast<Py_ssize_t>(size);
    const Py_ssize_t slack = PyBytes_GET_SIZE(bytes_) - length;
    if (slack <= length / 8) {
        // Cut in place: a little room stays unused, but after a shrink glibc maps every next
        // conversion of this size afresh and faults in each of its pages again.
        Py_SET_SIZE(bytes_, length);
        PyBytes_AS_STRING(bytes_)[length] = '\0';
    } else if (_PyBytes_Resize(&bytes_, length) != 0) {
        bytes_ = nullptr;
        throw pybind11::error_already_set();
    }
    return pybind11::reinterpret_steal<pybind11::bytes>(std::exchange(bytes_, nullptr));
}

}  // namespace porope_python
