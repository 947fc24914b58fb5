// Each kernel of the build on real prose, beside the fastest one: the scans of both encodings,
// the converter with the copy loop's form over each scan's step, and the length count of UTF-8
// text, and the portable kernels once more as built without the compiler's vectoriser, which is
// what a processor without vector instructions gets. Every iteration times the kernel and then
// the fastest on the same text, so "per_fastest" is a ratio of times taken side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "converter/byte_io.hpp"
#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/segment_converter.hpp"
#include "frontend/run.hpp"
#include "porope/porope.hpp"
#include "text_generator.hpp"
#include "unvectorised_kernels.hpp"
#include "utf8_form.hpp"

namespace porope::bench {
namespace {

// One input and where it came from. The source string ends up as the label of the benchmark, so
// that figures taken on generated text can be told from those on prose.
struct bench_text {
    std::string bytes;
    std::string source;
};

// A file that cannot be opened yields an empty string, not an error; text_of takes emptiness as
// the sign that the prose is absent.
std::string file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The prose base that bench/make_prose.sh keeps in the build tree, or generated prose where it
// has not been made.
const bench_text& text_of(text_encoding encoding) {
    // Loaded once, at the first call. The benchmarks call this ahead of their timing loops, so
    // reading or generating the text is never part of a measured time.
    static const std::array<bench_text, 2> texts = [] {
        const std::string base = std::string(POROPE_PROSE_DIR) + "/base.";
        bench_text sjis{file_bytes(base + "sjis"), "prose"};
        bench_text utf8{file_bytes(base + "utf8"), "prose"};
        // One missing file replaces both texts, which keeps the two encodings on the same content
        // and under the same label.
        if (sjis.bytes.empty() || utf8.bytes.empty()) {
            const std::string note = "generated text (no prose: run bench/make_prose.sh)";
            // 8 << 20 is 8388608 bytes, counted in the Shift_JIS form; the UTF-8 text is converted
            // from it and so has a size of its own.
            sjis = {generate_text(text_shape::realistic, std::size_t{8} << 20), note};
            utf8 = {utf8_form(sjis.bytes), note};
        }
        return std::array<bench_text, 2>{sjis, utf8};
    }();
    // The index follows the order of the array above: Shift_JIS at 0, UTF-8 at 1.
    return texts[encoding == text_encoding::utf8 ? 1 : 0];
}

// The callable is taken by value, but the lambdas passed here capture by reference, so they still
// work on the caller's pass object and its buffers.
template <typename pass>
double seconds_of(pass run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A scan over the text in runs of 16 blocks, as the converter asks for them; the text is
// padded so that the last run may read a mark's bytes past its end.
class scan_pass {
  public:
    // The text is copied because of the padding. The run count comes from the size before padding,
    // rounded down, so a tail shorter than one run is not scanned.
    explicit scan_pass(const std::string& text)
        : text_(text + std::string(4, '\0')), runs_(text.size() / run_size) {}

    void operator()(terminator_scan scan) {
        std::uint64_t seen = 0;
        for (std::size_t r = 0; r < runs_; ++r) {
            scan(text_.data() + r * run_size, run_blocks, masks_.data());
            // Summing the masks gives every scan's result a use; with the sum handed to
            // DoNotOptimize, the compiler cannot drop the work.
            for (const auto mask : masks_) seen += mask;
        }
        benchmark::DoNotOptimize(seen);
    }
    // Counts the bytes in whole runs, not the text's size, so that the throughput covers just what
    // was scanned.
    std::size_t bytes() const { return runs_ * run_size; }

  private:
    static constexpr std::size_t run_blocks = 16;
    static constexpr std::size_t run_size = run_blocks * scan_width;
    std::string text_;
    std::size_t runs_;
    // One 64-bit mask for each block of a run, overwritten by the next run.
    std::vector<std::uint64_t> masks_ = std::vector<std::uint64_t>(run_blocks);
};

void scan_bench(benchmark::State& state, text_encoding encoding, terminator_scan scan,
                terminator_scan fastest) {
    const auto& text = text_of(encoding);
    scan_pass pass(text.bytes);
    double own = 0;
    double against = 0;
    for (auto _ : state) {
        // Both kernels are timed in each iteration, but SetIterationTime reports the first alone.
        // That is why the benchmarks must be registered with UseManualTime: otherwise the fastest
        // kernel's share would count as well.
        const double seconds = seconds_of([&] { pass(scan); });
        against += seconds_of([&] { pass(fastest); });
        own += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pass.bytes()));
    // A ratio of sums over all iterations: 0.30 s of its own against 0.10 s gives 3, three times
    // as slow. The fastest kernel is also run against itself and should come out near 1, which
    // shows how much noise the figures carry.
    state.counters["per_fastest"] = own / against;
    state.SetLabel(text.source);
}

// A sink that accepts everything and copies nothing, which leaves the cost of output out of the
// measured conversion.
class null_writer final : public byte_writer {
  public:
    bool write(const char* data, std::size_t size) override {
        benchmark::DoNotOptimize(data);
        written += size;
        return true;
    }
    std::size_t written = 0;
};

// The converter on the text in blocks of a read, as the command feeds it, with the copy loop in
// the form that goes with scan.
template <typename encoding>
class convert_pass {
  public:
    // Keeps a reference, so the text must outlive the pass; text_of returns static storage, which
    // does.
    explicit convert_pass(const std::string& text) : text_(text) {}

    void operator()(terminator_scan scan) {
        // Writer, buffer and converter are made anew for each pass, so no state carries over from
        // one timed run to the next. The large vectors behind them are members and are allocated
        // once, outside the timing.
        null_writer writer;
        output_buffer out(output_, writer, io_block_size);
        segment_converter<encoding> converter(current_ending(encoding::encoding, 0, 0), segment_,
                                              out, nullptr, scan);
        for (std::size_t at = 0; at < text_.size(); at += io_block_size) {
            // The last block is whatever remains: a text of two and a half blocks is fed as 1, 1
            // and 0.5.
            const std::size_t size = std::min(io_block_size, text_.size() - at);
            converter.feed(std::string_view(text_.data() + at, size));
            out.flush_whole_units();
        }
        // finish comes before the last flush, so that whatever it still puts into the buffer
        // reaches the writer too.
        converter.finish();
        out.flush();
        benchmark::DoNotOptimize(writer.written);
    }
    std::size_t bytes() const { return text_.size(); }

  private:
    const std::string& text_;
    std::vector<char> segment_ = std::vector<char>(encoding::segment_buffer_size);
    std::vector<char> output_ = std::vector<char>(4 * io_block_size);
};

template <typename encoding>
void convert_bench(benchmark::State& state, terminator_scan scan, terminator_scan fastest) {
    const auto& text = text_of(encoding::encoding);
    convert_pass<encoding> pass(text.bytes);
    double own = 0;
    double against = 0;
    for (auto _ : state) {
        const double seconds = seconds_of([&] { pass(scan); });
        against += seconds_of([&] { pass(fastest); });
        own += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pass.bytes()));
    state.counters["per_fastest"] = own / against;
    state.SetLabel(text.source);
}

template <typename encoding>
void register_copy_forms(const char* family, std::span<const scan_kernel> kernels) {
    // The last entry of the list serves as the fastest, so the list must not be empty and its
    // order matters.
    for (const auto& [name, scan] : kernels) {
        benchmark::RegisterBenchmark((std::string("kernel/") + family + "/" + name).c_str(),
                                     convert_bench<encoding>, scan, kernels.back().scan)
            ->UseManualTime();
    }
}

// The count of pieces of about 16 KiB, the longest segments there are, each cut at the start
// of a character so that every piece is well-formed.
class count_pass {
  public:
    explicit count_pass(const std::string& text) : text_(text) {
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = std::min(at + piece_size, text.size());
            // Bytes of the form 10xxxxxx continue a character, so the cut moves forward past them.
            // A three-byte character at 16383 has its other bytes at 16384 and 16385; the piece
            // then ends at 16386, where the next one starts.
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
                ++end;
            }
            pieces_.push_back({at, end - at});
            at = end;
        }
    }

    // Takes any callable from pointer and size to a number. The cuts were made in the constructor,
    // so the timed part is the counting alone.
    template <typename count>
    void operator()(count counted) const {
        std::size_t total = 0;
        for (const auto& [at, size] : pieces_) total += counted(text_.data() + at, size);
        benchmark::DoNotOptimize(total);
    }
    std::size_t bytes() const { return text_.size(); }

  private:
    static constexpr std::size_t piece_size = 16384;
    struct piece {
        std::size_t at;
        std::size_t size;
    };
    const std::string& text_;
    std::vector<piece> pieces_;
};

template <typename count>
void count_bench(benchmark::State& state, count counted, well_formed_count fastest) {
    const auto& text = text_of(text_encoding::utf8);
    const count_pass pass(text.bytes);
    // Unwraps the optional result as count_of_well_formed does for the kernel under test, so both
    // sides of the ratio carry the same small extra step.
    const auto fastest_total = [&](const char* at, std::size_t size) {
        return fastest(at, size).value_or(0);
    };
    double own = 0;
    double against = 0;
    for (auto _ : state) {
        const double seconds = seconds_of([&] { pass(counted); });
        against += seconds_of([&] { pass(fastest_total); });
        own += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pass.bytes()));
    state.counters["per_fastest"] = own / against;
    state.SetLabel(text.source);
}

std::size_t count_of_well_formed(well_formed_count count, const char* at, std::size_t size) {
    return count(at, size).value_or(0);
}

void register_scans(const char* family, text_encoding encoding,
                    std::span<const scan_kernel> kernels,
                    std::initializer_list<scan_kernel> unvectorised) {
    std::vector<scan_kernel> all(kernels.begin(), kernels.end());
    // The unvectorised kernels join the list to be measured, but the baseline below is still
    // kernels.back(), not all.back(), so they never become what the others are compared with.
    all.insert(all.end(), unvectorised);
    for (const auto& [name, scan] : all) {
        benchmark::RegisterBenchmark((std::string("kernel/") + family + "/" + name).c_str(),
                                     scan_bench, encoding, scan, kernels.back().scan)
            ->UseManualTime();
    }
}

void register_counts() {
    const auto kernels = well_formed_counts();
    const auto fastest = kernels.back().count;
    std::vector<count_kernel> all(kernels.begin(), kernels.end());
    all.push_back({"portable_unvectorised", shift_jis_length_of_well_formed_unvectorised});
    for (const auto& [name, count] : all) {
        // The closure holds its own copy of the function pointer, since the benchmark runs after
        // this loop and its vector are gone.
        const auto counted = [count = count](const char* at, std::size_t size) {
            return count_of_well_formed(count, at, size);
        };
        benchmark::RegisterBenchmark((std::string("kernel/length_utf8/") + name).c_str(),
                                     count_bench<decltype(counted)>, counted, fastest)
            ->UseManualTime();
    }
    // This function returns a plain count with nothing to unwrap, so it is registered directly.
    benchmark::RegisterBenchmark("kernel/length_utf8/by_character",
                                 count_bench<decltype(&shift_jis_length_by_character)>,
                                 &shift_jis_length_by_character, fastest)
        ->UseManualTime();
}

// Initialising this constant registers everything before main starts, in the order listed. No text
// is loaded at this point; that waits for the first benchmark that runs.
const bool registered = [] {
    register_scans("scan_shift_jis", text_encoding::shift_jis, terminator_scans(),
                   {{"words_unvectorised", scan_terminators_words_unvectorised},
                    {"bytes_unvectorised", scan_terminators_bytes_unvectorised}});
    register_scans("scan_utf8", text_encoding::utf8, utf8_mark_scans(),
                   {{"words_unvectorised", scan_utf8_marks_words_unvectorised},
                    {"bytes_unvectorised", scan_utf8_marks_bytes_unvectorised}});
    register_copy_forms<shift_jis_text>("convert_shift_jis", terminator_scans());
    register_copy_forms<utf8_text>("convert_utf8", utf8_mark_scans());
    register_counts();
    return true;
}();

}  // namespace
}  // namespace porope::bench
