/*
 * Runs the library's incremental converter for Python, one call at a time. Each public method
 * prepares its output memory, and a feed also its view of the input, then gives run a lambda that
 * calls the converter. run claims the converter through enter, converts, makes the Python result
 * and sets the next state. Only the open state admits a call; stopped, finished and failed are
 * never left.
 */
#include "native_converter.hpp"

#include "bytearray_output.hpp"
#include "bytes_output.hpp"
#include "input_view.hpp"
#include "library_terms.hpp"
#include "without_gil.hpp"

#include <stdexcept>
#include <utility>

namespace porope_python {

native_converter::native_converter(const porope::conversion_settings& settings)
    : converter_(settings) {}

// Must be called with the GIL held: that makes the test of the state and its change to busy one
// step as other Python threads see it.
void native_converter::enter() {
    switch (state_) {
        case state::open: state_ = state::busy; return;
        case state::busy:
            throw std::runtime_error("Converter is already converting in another thread");
        case state::stopped:
            throw pybind11::value_error(
                "Converter stopped at a segment too long and takes no more input");
        case state::finished:
            throw pybind11::value_error("Converter has finished and takes no more input");
        case state::failed:
            throw pybind11::value_error(
                "Converter failed in an earlier call and takes no more input");
    }
}

namespace {

// The two overloads let run serve both kinds of output: the bytes object itself here, and below
// only the size, since that text already lies in the caller's bytearray.
pybind11::object taken(bytes_output& output, std::size_t size) {
    return output.take(size);
}

pybind11::object taken(bytearray_output& /*output*/, std::size_t size) {
    return pybind11::int_(size);
}

}  // namespace

template <class Output, class Call>
pybind11::tuple native_converter::run(std::size_t input_size, bool finishing, Output& output,
                                      Call call) {
    // Stays outside the try: a refused second thread would otherwise mark the first thread's
    // running conversion as failed.
    enter();
    try {
        const porope::converted_size result = without_gil(input_size, [&] { return call(output); });
        const bool normal = ended_normally(result.end);
        pybind11::object converted = taken(output, result.size);
        // A segment too long outranks finishing, so a finish that meets one leaves stopped. The
        // state changes only once the result has been made; an exception before that ends in
        // failed.
        state_ = !normal ? state::stopped : finishing ? state::finished : state::open;
        return pybind11::make_tuple(std::move(converted), normal);
    } catch (...) {
        // Out of memory midway leaves the library's converter in a state nobody knows.
        state_ = state::failed;
        throw;
    }
}

pybind11::tuple native_converter::feed(const pybind11::object& data) {
    // The view has to outlive run, as block points into data's own memory.
    const input_view input(data.ptr());
    const std::string_view block = input.bytes();
    bytes_output output(expected_output(block.size()));
    return run(block.size(), false, output,
               [&](bytes_output& into) { return converter_.feed(block, into); });
}

pybind11::tuple native_converter::finish() {
    // expected_output(0) is 0, so the first block is just as large as the library asks for.
    bytes_output output(expected_output(0));
    return run(0, true, output, [&](bytes_output& into) { return converter_.finish(into); });
}

pybind11::tuple native_converter::feed_into(const pybind11::object& data,
                                            const pybind11::object& output) {
    // This and the view can throw on a wrong argument; both come before run, so such a call leaves
    // the state as it was.
    bytearray_output memory(output);
    const input_view input(data.ptr());
    const std::string_view block = input.bytes();
    return run(block.size(), false, memory,
               [&](bytearray_output& into) { return converter_.feed(block, into); });
}

pybind11::tuple native_converter::finish_into(const pybind11::object& output) {
    bytearray_output memory(output);
    return run(0, true, memory, [&](bytearray_output& into) { return converter_.finish(into); });
}

}  // namespace porope_python
