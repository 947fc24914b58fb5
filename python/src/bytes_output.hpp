// Output memory that is the bytes object handed back to Python, so that the converted text is
// written once, where it is kept. The library may call grow with the GIL released.
#pragma once

#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

namespace porope_python {

// Converted prose is within a few per cent of its input's size, so a result that starts this
// large is rarely moved.
constexpr std::size_t expected_output(std::size_t input_size) {
    return input_size + input_size / 16;
}

class bytes_output final : public porope::output_memory {
  public:
    // The library asks for little more than it needs at a time; the first block is expected
    // bytes large, and later ones at least double, so that few calls take the GIL and move.
    explicit bytes_output(std::size_t expected) : expected_(expected) {}
    ~bytes_output() override;  // with the GIL held
    bytes_output(const bytes_output&) = delete;
    bytes_output& operator=(const bytes_output&) = delete;

    porope::memory_block grow(std::size_t kept, std::size_t size) override;

    // The first size bytes as a bytes object of that length; empty when grow was never called.
    pybind11::bytes take(std::size_t size);

  private:
    std::size_t expected_;
    PyObject* bytes_ = nullptr;
};

}  // namespace porope_python
