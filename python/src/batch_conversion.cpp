/*
 * Converts a list of Python strings in one pass, keeping the list's order and its None entries. It
 * first takes each str as UTF-8 bytes, then converts them one after another into a single shared
 * buffer inside without_gil, and last cuts that buffer into new str objects. The steps stay apart
 * because the first and last call the Python API, while the middle one works on plain memory.
 * Slots carry each text through all three.
 */
#include "batch_conversion.hpp"

#include "library_terms.hpp"
#include "without_gil.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

namespace porope_python {

namespace {

// Every text's result appended to one string: each conversion starts where the last ended.
class appended_output final : public porope::output_memory {
  public:
    explicit appended_output(std::string& buffer) : buffer_(buffer) {}

    void start_next() { base_ = buffer_.size(); }

    porope::memory_block grow(std::size_t /*kept*/, std::size_t size) override {
        // Doubling keeps the copying low: with base_ 100, size 50 and a capacity of 120, it
        // reserves 300. The buffer may move, but the string carries over the earlier results and
        // the kept bytes.
        if (buffer_.capacity() < base_ + size) buffer_.reserve(2 * (base_ + size));
        buffer_.resize(base_ + size);
        return {buffer_.data() + base_, size};
    }

    // Cuts off what grow added beyond the converted bytes, so the next result follows directly.
    void keep(std::size_t size) { buffer_.resize(base_ + size); }

  private:
    std::string& buffer_;
    std::size_t base_ = 0;
};

struct text_slot {
    std::string_view input;  // UTF-8 kept alive by the str or by held
    // An offset rather than a pointer, since the buffer may still move while later texts are
    // converted.
    std::size_t start = 0;   // the result's place in the output buffer
    std::size_t size = 0;
    bool present = false;
    bool too_long = false;
};

std::string_view utf8_of(const py::handle& text, bool surrogates, std::vector<py::object>& held) {
    if (!surrogates) {
        Py_ssize_t size = 0;
        const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);  // cached in the str
        if (data == nullptr) throw py::error_already_set();
        return {data, static_cast<std::size_t>(size)};
    }
    // A lone surrogate becomes three bytes that are not well-formed UTF-8; the converter passes
    // them through, and str_of decodes them with the same handler.
    PyObject* encoded = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass");
    if (encoded == nullptr) throw py::error_already_set();
    held.push_back(py::reinterpret_steal<py::object>(encoded));
    return {PyBytes_AS_STRING(encoded), static_cast<std::size_t>(PyBytes_GET_SIZE(encoded))};
}

py::object str_of(std::string_view utf8, bool surrogates) {
    PyObject* decoded = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()),
                                             surrogates ? "surrogatepass" : "strict");
    if (decoded == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(decoded);
}

}  // namespace

// The settings must name UTF-8 as encoding, because the texts go in and come back as UTF-8.
// Returns the results and the indexes of texts whose conversion ended early; those still give the
// part converted.
py::tuple convert_many(const py::list& texts, const porope::conversion_settings& settings,
                       bool surrogates) {
    std::vector<text_slot> slots(texts.size());
    std::vector<py::object> held;
    std::size_t total = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const py::handle text = texts[i];
        if (text.is_none()) continue;
        if (!PyUnicode_Check(text.ptr())) {
            throw py::type_error("texts[" + std::to_string(i) + "] must be str or None, not " +
                                 std::string(Py_TYPE(text.ptr())->tp_name));
        }
        slots[i].input = utf8_of(text, surrogates, held);
        slots[i].present = true;
        total += slots[i].input.size();
    }
    std::string buffer;
    without_gil(total, [&] {
        // Leaves a sixteenth for growth: 1600 input bytes reserve 1700.
        buffer.reserve(total + total / 16);
        appended_output output(buffer);
        for (text_slot& slot : slots) {
            if (!slot.present) continue;
            output.start_next();
            const porope::converted_size result = porope::convert(slot.input, output, settings);
            output.keep(result.size);
            slot.start = buffer.size() - result.size;
            slot.size = result.size;
            slot.too_long = !ended_normally(result.end);
        }
        return 0;
    });
    py::list results(slots.size());
    py::list too_long;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const text_slot& slot = slots[i];
        if (!slot.present) {
            // A new list's items are unset, so None has to be stored too.
            results[i] = py::none();
            continue;
        }
        results[i] = str_of(std::string_view(buffer).substr(slot.start, slot.size), surrogates);
        if (slot.too_long) too_long.append(i);
    }
    return py::make_tuple(results, too_long);
}

}  // namespace porope_python
