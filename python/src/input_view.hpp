// A bytes-like object's memory, read where it lies through the buffer protocol. While the view
// is held, the object cannot be resized, so the library may read it with the GIL released.
#pragma once

#include <Python.h>

#include <string_view>

namespace porope_python {

class input_view {
  public:
    // Throws pybind11::error_already_set: TypeError for an object that is not bytes-like,
    // BufferError for memory that is not contiguous.
    explicit input_view(PyObject* object);
    ~input_view();
    input_view(const input_view&) = delete;
    input_view& operator=(const input_view&) = delete;

    std::string_view bytes() const {
        return {static_cast<const char*>(view_.buf), static_cast<std::size_t>(view_.len)};
    }

  private:
    Py_buffer view_;
};

}  // namespace porope_python
