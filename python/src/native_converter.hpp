// The incremental converter for Python: the library's converter, and the state that decides
// whether it takes another call. A call releases the GIL, so a second thread that calls the same
// converter meanwhile is refused instead of racing the first.
#pragma once

#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

namespace porope_python {

class native_converter {
  public:
    explicit native_converter(const porope::conversion_settings& settings);

    // Each gives (converted bytes, whether the input so far ended normally); after a segment
    // too long or finish, each raises ValueError.
    pybind11::tuple feed(const pybind11::object& data);
    pybind11::tuple finish();
    // The same into the start of a bytearray, which grows when it must: (size written, normal).
    pybind11::tuple feed_into(const pybind11::object& data, const pybind11::object& output);
    pybind11::tuple finish_into(const pybind11::object& output);

  private:
    enum class state { open, busy, stopped, finished, failed };

    void enter();
    template <class Output, class Call>
    pybind11::tuple run(std::size_t input_size, bool finishing, Output& output, Call call);

    porope::converter converter_;
    state state_ = state::open;
};

}  // namespace porope_python
