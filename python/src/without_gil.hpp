// Runs a conversion with the GIL released, so that other threads run meanwhile. A short input
// keeps the GIL: handing it over and taking it back would cost more than the conversion.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>

namespace porope_python {

inline constexpr std::size_t gil_release_size = std::size_t{16} * 1024;

template <class Work>
auto without_gil(std::size_t input_size, Work work) {
    if (input_size < gil_release_size) return work();
    pybind11::gil_scoped_release release;
    return work();
}

}  // namespace porope_python
