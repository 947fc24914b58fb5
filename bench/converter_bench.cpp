// The converter from memory, block by block as the program feeds it, for every shape of
// generated text and a few endings; and the same blocks only copied, as the floor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "converter/segment_converter.hpp"
#include "converter/tables/dialect_tables.hpp"
#include "frontend/run.hpp"
#include "text_generator.hpp"
#include "utf8_form.hpp"

namespace porope::bench {
namespace {

// Registers a copy benchmark for each pairing of encoding and text shape, plus one conversion
// benchmark per ending setting, and main then runs what the command line selects. Both kinds take
// their text from the cache in text_of, read it through memory_source and hand the result to
// null_writer, which only counts bytes. The text and the work buffers are prepared before the
// timed loop, so the gap between the two kinds is the cost of convert_stream.
constexpr std::size_t text_size = std::size_t{8} << 20;

// The same generated text in either encoding.
const std::string& text_of(text_shape shape, text_encoding encoding) {
    // Kept for the whole run, so calling a benchmark function again does not generate the text
    // again. References into a std::map survive later insertions, which lets callers hold the
    // returned one.
    static std::map<std::pair<text_shape, text_encoding>, std::string> texts;
    auto& text = texts[{shape, encoding}];
    if (text.empty()) {
        text = generate_text(shape, text_size);
        // The UTF-8 form need not be text_size bytes long, so the byte rates below use
        // text.size().
        if (encoding == text_encoding::utf8) text = utf8_form(text);
    }
    return text;
}

// Hands out the text in blocks, as a read from a file would.
class memory_source final : public byte_source {
  public:
    explicit memory_source(const std::string& text) : text_(text) {}
    std::size_t read(char* data, std::size_t size) override {
        // With 100 bytes left and a size of 64, successive reads return 64, 36 and then 0, which
        // marks the end.
        const std::size_t n = std::min(size, text_.size() - at_);
        std::memcpy(data, text_.data() + at_, n);
        at_ += n;
        return n;
    }
    bool failed() const override { return false; }
    bool holds_all_input() const override { return true; }

  private:
    // Not a copy: the string must outlive the source.
    const std::string& text_;
    std::size_t at_ = 0;
};

class null_writer final : public byte_writer {
  public:
    bool write(const char* data, std::size_t size) override {
        benchmark::DoNotOptimize(data);
        written += size;
        return true;
    }
    std::size_t written = 0;
};

struct work_buffers {
    std::vector<char> segment = std::vector<char>(segment_buffer_size(text_encoding::utf8));
    std::vector<char> input = std::vector<char>(io_block_size);
    std::vector<char> output = std::vector<char>(io_block_size);
    conversion_buffers spans() { return {segment, input, output}; }
};

void convert_text(benchmark::State& state, text_shape shape, text_encoding encoding, int choice,
                  int form) {
    const auto& text = text_of(shape, encoding);
    const auto ending = current_ending(encoding, choice, form);
    work_buffers buffers;
    std::size_t written = 0;
    for (auto _ : state) {
        // The read position never rewinds, so each iteration needs a new source; a reused one
        // would be at its end already.
        memory_source source(text);
        null_writer writer;
        const auto end = convert_stream(source, writer, encoding, ending, buffers.spans());
        benchmark::DoNotOptimize(end);
        // Every iteration converts the same text, so the last count serves for the out/in ratio.
        written = writer.written;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["out/in"] = static_cast<double>(written) / static_cast<double>(text.size());
}

// The same reads and writes with nothing in between: what the converter adds is the rest.
void copy_text(benchmark::State& state, text_shape shape, text_encoding encoding) {
    const auto& text = text_of(shape, encoding);
    work_buffers buffers;
    for (auto _ : state) {
        memory_source source(text);
        null_writer writer;
        // A read of 0 bytes ends the loop.
        while (const auto n = source.read(buffers.input.data(), buffers.input.size())) {
            writer.write(buffers.input.data(), n);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

struct ending_setting {
    const char* name;
    int choice;
    int form;
};
constexpr std::array<ending_setting, 3> ending_settings{{
    {"nya", 0, hiragana_form},
    {"nyan_katakana", 3, katakana_form},
    {"myah", 7, hiragana_form},
}};

void register_all() {
    for (const auto encoding : {text_encoding::shift_jis, text_encoding::utf8}) {
        const std::string suffix = encoding == text_encoding::utf8 ? "_utf8" : "";
        for (const auto& entry : text_shapes) {
            const std::string shape = std::string(entry.name) + suffix;
            // Two encodings, five shapes and one copy plus three endings make 40 benchmarks, with
            // names such as convert/realistic_utf8/nya. A text is generated when a benchmark first
            // asks for it, not here.
            benchmark::RegisterBenchmark(("copy/" + shape).c_str(), copy_text, entry.shape,
                                         encoding);
            for (const auto& setting : ending_settings) {
                benchmark::RegisterBenchmark(("convert/" + shape + "/" + setting.name).c_str(),
                                             convert_text, entry.shape, encoding, setting.choice,
                                             setting.form);
            }
        }
    }
}

}  // namespace
}  // namespace porope::bench

int main(int argc, char** argv) {
    porope::bench::register_all();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so an argument left over stops the program before
    // anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
