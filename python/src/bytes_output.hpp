// Output memory that is the bytes object handed back to Python, so that the converted text is
// written once, where it is kept. The library may call grow with the GIL released.
#pragma once

#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

namespace porope_python {

class bytes_output final : public porope::output_memory {
  public:
    bytes_output() = default;
    ~bytes_output() override;  // with the GIL held
    bytes_output(const bytes_output&) = delete;
    bytes_output& operator=(const bytes_output&) = delete;

    porope::memory_block grow(std::size_t kept, std::size_t size) override;

    // The first size bytes as a bytes object of that length; empty when grow was never called.
    pybind11::bytes take(std::size_t size);

  private:
    PyObject* bytes_ = nullptr;
};

}  // namespace porope_python
