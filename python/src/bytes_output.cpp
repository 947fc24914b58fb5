#include "bytes_output.hpp"

#include <algorithm>
#include <new>
#include <utility>

namespace porope_python {

bytes_output::~bytes_output() {
    Py_XDECREF(bytes_);
}

porope::memory_block bytes_output::grow(std::size_t /*kept*/, std::size_t size) {
    constexpr auto largest = static_cast<std::size_t>(PY_SSIZE_T_MAX);
    if (size > largest) throw std::bad_alloc();
    pybind11::gil_scoped_acquire gil;
    const std::size_t had = bytes_ == nullptr ? 0 : static_cast<std::size_t>(Py_SIZE(bytes_));
    const std::size_t more = had > largest / 2 ? largest : 2 * had;
    const std::size_t given = std::max({size, more, std::min(expected_, largest)});
    const auto length = static_cast<Py_ssize_t>(given);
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
    porope::advise_large_pages(PyBytes_AS_STRING(bytes_), given);
    return {PyBytes_AS_STRING(bytes_), given};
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
