/*
 * Lets the library write straight into a caller's bytearray: the constructor checks the type, and
 * grow enlarges the array with the GIL held when it is smaller than the size asked for.
 */
#include "bytearray_output.hpp"

#include <algorithm>
#include <new>

namespace porope_python {

// Keeps the pointer without taking a reference, so the caller must hold the bytearray for as long
// as this object is used.
bytearray_output::bytearray_output(const pybind11::handle& target) : target_(target.ptr()) {
    if (!PyByteArray_Check(target_)) throw pybind11::type_error("output must be a bytearray");
}

porope::memory_block bytearray_output::grow(std::size_t /*kept*/, std::size_t size) {
    constexpr auto largest = static_cast<std::size_t>(PY_SSIZE_T_MAX);
    if (size > largest / 2) throw std::bad_alloc();
    pybind11::gil_scoped_acquire gil;
    const auto had = static_cast<std::size_t>(PyByteArray_GET_SIZE(target_));
    if (had < size) {
        // With 100 bytes there, a request for 120 gives 200 and one for 300 gives 300; the bound
        // above keeps 2 * had within Py_ssize_t, as had is below size here.
        const std::size_t given = std::max(size, 2 * had);
        // Resizing keeps the bytes already written.
        if (PyByteArray_Resize(target_, static_cast<Py_ssize_t>(given)) != 0) {
            throw pybind11::error_already_set();
        }
        porope::advise_large_pages(PyByteArray_AS_STRING(target_), given);
    }
    return {PyByteArray_AS_STRING(target_),
            static_cast<std::size_t>(PyByteArray_GET_SIZE(target_))};
}

}  // namespace porope_python
