// Output memory that is a bytearray of the caller's, reused from call to call, so that a stream
// converted block by block allocates nothing per block: a new large bytes object for every block
// costs a fresh mapping and a page fault every 4 KiB where malloc maps large blocks each time
// (as it does under MALLOC_TRIM_THRESHOLD_, which Dask's workers set).
#pragma once

#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

namespace porope_python {

class bytearray_output final : public porope::output_memory {
  public:
    // Throws TypeError when target is no bytearray.
    explicit bytearray_output(const pybind11::handle& target);

    // Grows the bytearray, never shrinks it; BufferError while a view of it is held.
    porope::memory_block grow(std::size_t kept, std::size_t size) override;

  private:
    PyObject* target_;
};

}  // namespace porope_python
