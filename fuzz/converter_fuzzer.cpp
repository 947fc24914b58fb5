// The fast converter against the plain model, from memory. The first bytes of an input choose
// the encoding and the ending, the I/O block size and a pattern of read sizes; the rest is the
// text. For every
// input the output and the way the conversion ends must be the model's, for every split, and a
// failing reader or writer must never go unnoticed.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "memory_streams.hpp"
#include "porope/porope.hpp"
#include "reference_model.hpp"
#include "test_bytes.hpp"

namespace porope::fuzz {
namespace {

constexpr std::array<std::size_t, 7> block_sizes{1, 2, 3, 16, 4096, 65536, 7};
constexpr std::size_t max_chunk_sizes = 8;

struct fuzz_case {
    int ending_choice = 0;
    int ending_form = hiragana_form;
    text_encoding encoding = text_encoding::shift_jis;
    std::size_t block = 4096;
    std::vector<std::size_t> chunks;  // read sizes, repeated; empty: as much as fits
    std::string_view text;
};

// Layout: [ending] [block] [n] [n read sizes] text. Missing header bytes count as 0. The
// ending byte holds the row (bits 0 to 2), katakana (bit 3) and UTF-8 (bit 4).
fuzz_case decode(std::string_view data) {
    const auto take = [&data]() -> unsigned {
        if (data.empty()) return 0;
        const auto byte = static_cast<unsigned char>(data.front());
        data.remove_prefix(1);
        return byte;
    };
    fuzz_case c;
    const unsigned ending = take();
    c.ending_choice = static_cast<int>(ending % option_count);
    c.ending_form = (ending & 8U) != 0 ? katakana_form : hiragana_form;
    c.encoding = (ending & 16U) != 0 ? text_encoding::utf8 : text_encoding::shift_jis;
    c.block = block_sizes[take() % block_sizes.size()];
    const unsigned count = take() % max_chunk_sizes;
    for (unsigned i = 0; i < count; ++i) c.chunks.push_back(take() + 1);
    c.text = data;
    return c;
}

bool same_end(stream_end got, bool model_normal_end) {
    return got == (model_normal_end ? stream_end::normal : stream_end::too_long);
}

void check_split(const fuzz_case& c, const test::model_result& expected,
                 std::vector<std::size_t> chunks, std::size_t block, std::string_view split) {
    const auto got =
        test::convert(c.encoding, c.text, c.ending_choice, c.ending_form, std::move(chunks), block);
    require(same_end(got.end, expected.normal_end), "the conversion ends unlike the model's",
            split);
    if (got.output != expected.output) {
        fail("the output differs from the model's", std::string(split) + "\nexpected " +
                                                        test::to_hex(expected.output) +
                                                        "\ngot      " + test::to_hex(got.output));
    }
}

// A writer that fails half-way: what it took is the start of the model's output, and the loss
// is reported, whatever else happened.
void check_failed_write(const fuzz_case& c, const test::model_result& expected) {
    if (expected.output.empty()) return;
    std::vector<char> segment(segment_buffer_size(c.encoding)), in(c.block), out(c.block);
    test::memory_source source(c.text, c.chunks);
    test::string_writer writer(expected.output.size() / 2);
    const auto end = convert_stream(source, writer, c.encoding,
                                    current_ending(c.encoding, c.ending_choice, c.ending_form),
                                    {segment, in, out});
    require(end == stream_end::write_failed, "a lost write is not reported");
    require(expected.output.starts_with(writer.text), "a failing writer got other bytes");
}

// The input of a source that fails after its first half: what was read is converted and written
// as at the end of the input, and the failure is reported unless the limit stopped it first.
class failing_source final : public byte_source {
  public:
    failing_source(std::string_view data, std::vector<std::size_t> chunks)
        : source_(data, std::move(chunks)) {}
    std::size_t read(char* data, std::size_t size) override {
        const auto got = source_.read(data, size);
        failed_ = got == 0;
        return got;
    }
    bool failed() const override { return failed_; }

  private:
    test::memory_source source_;
    bool failed_ = false;
};

void check_failed_read(const fuzz_case& c) {
    const auto half = c.text.substr(0, c.text.size() / 2);
    const auto expected = test::reference_convert(half, c.ending_choice, c.ending_form, c.encoding);
    std::vector<char> segment(segment_buffer_size(c.encoding)), in(c.block), out(c.block);
    failing_source source(half, c.chunks);
    test::string_writer writer;
    const auto end = convert_stream(source, writer, c.encoding,
                                    current_ending(c.encoding, c.ending_choice, c.ending_form),
                                    {segment, in, out});
    const auto wanted = expected.normal_end ? stream_end::read_failed : stream_end::too_long;
    require(end == wanted, "a failed read ends unlike the model's end of input");
    require(writer.text == expected.output, "a failed read loses or changes output");
}

// The edits of a conversion, applied to the input in turn, give the model's output; they keep
// their order, do not overlap and stay in the part converted.
void check_edits(std::string_view text, const conversion_settings& settings, conversion_end wanted,
                 const std::string& output) {
    const auto result = porope::convert_edits(text, settings);
    require(result.end == wanted, "convert_edits ends unlike the model");
    require(result.text == output, "convert_edits converts unlike the model");
    require(result.rest <= text.size() &&
                (wanted != conversion_end::normal || result.rest == text.size()),
            "convert_edits stops elsewhere than at a segment too long");
    std::string applied;
    std::size_t at = 0;
    for (const auto& edit : result.edits) {
        require(at <= edit.start && edit.start <= edit.end && edit.end <= result.rest,
                "edits out of order, overlapping or past the part converted");
        applied.append(text.substr(at, edit.start - at)).append(edit.text);
        at = edit.end;
    }
    applied.append(text.substr(at, result.rest - at));
    require(applied == output, "the edits applied to the input do not give the model's output");
}

// The library converts a string where it lies, and block by block in the chosen read sizes,
// with the same result as the model.
void check_library(const fuzz_case& c, const test::model_result& expected) {
    const conversion_settings settings{static_cast<cat_ending>(c.ending_choice),
                                       static_cast<kana>(c.ending_form), c.encoding};
    const auto wanted =
        expected.normal_end ? conversion_end::normal : conversion_end::segment_too_long;
    const auto whole = porope::convert(c.text, settings);
    require(whole.end == wanted, "a string converts to another end than the model's");
    require(whole.text == expected.output, "a string converts unlike the model");

    check_edits(c.text, settings, wanted, expected.output);

    porope::converter converter(settings);
    std::string out;
    std::string_view rest = c.text;
    auto end = conversion_end::normal;
    for (std::size_t k = 0; !rest.empty() && end == conversion_end::normal; ++k) {
        const std::size_t size = c.chunks.empty() ? c.block : c.chunks[k % c.chunks.size()];
        end = converter.feed(rest.substr(0, size), out);
        rest.remove_prefix(std::min(size, rest.size()));
    }
    if (end == conversion_end::normal) end = converter.finish(out);
    require(end == wanted, "the incremental converter ends unlike the model");
    require(out == expected.output, "the incremental converter converts unlike the model");
}

}  // namespace
}  // namespace porope::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace porope::fuzz;
    const auto c = decode({reinterpret_cast<const char*>(data), size});
    const auto expected =
        porope::test::reference_convert(c.text, c.ending_choice, c.ending_form, c.encoding);
    check_split(c, expected, c.chunks, c.block, "chosen reads and block");
    check_split(c, expected, {}, 65536, "whole reads");
    check_split(c, expected, {1}, 4096, "one byte per read");
    check_failed_write(c, expected);
    check_failed_read(c);
    check_library(c, expected);
    return 0;
}
