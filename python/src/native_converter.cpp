#include "native_converter.hpp"

#include "bytes_output.hpp"
#include "input_view.hpp"
#include "library_terms.hpp"
#include "without_gil.hpp"

#include <stdexcept>
#include <utility>

namespace porope_python {

native_converter::native_converter(bool utf8, int ending, bool katakana,
                                   const pybind11::object& custom, const pybind11::object& style,
                                   bool ending_wins)
    : converter_(settings_of(utf8, ending, katakana, custom, style, ending_wins)) {}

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

template <class Call>
pybind11::tuple native_converter::run(std::size_t input_size, bool finishing, Call call) {
    enter();
    try {
        bytes_output output(expected_output(input_size));
        const porope::converted_size result = without_gil(input_size, [&] { return call(output); });
        const bool normal = ended_normally(result.end);
        pybind11::bytes converted = output.take(result.size);
        state_ = !normal ? state::stopped : finishing ? state::finished : state::open;
        return pybind11::make_tuple(std::move(converted), normal);
    } catch (...) {
        // Out of memory midway leaves the library's converter in a state nobody knows.
        state_ = state::failed;
        throw;
    }
}

pybind11::tuple native_converter::feed(const pybind11::object& data) {
    const input_view input(data.ptr());
    const std::string_view block = input.bytes();
    return run(block.size(), false,
               [&](bytes_output& output) { return converter_.feed(block, output); });
}

pybind11::tuple native_converter::finish() {
    return run(0, true, [&](bytes_output& output) { return converter_.finish(output); });
}

}  // namespace porope_python
