// The converter with every mark scan of the build, so that each form of the copy loop (the loop
// over the step of each scan: AVX2, SSE2, NEON, SIMD128, the portable words and byte loops, as
// the build has them) is held to the plain model, in both encodings.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "converter/segment_converter.hpp"
#include "frontend/run.hpp"
#include "memory_streams.hpp"
#include "reference_model.hpp"
#include "test_bytes.hpp"
#include "text_generator.hpp"
#include "utf8_form.hpp"

namespace porope::test {
namespace {

// output_size 0 takes four blocks; the least the copy in place takes fills up within a block.
// With own_rules the converter is the one for a style's rows, given the built-in ones as a
// style's, so that the loop reads them as data.
template <typename encoding, bool own_rules = false>
std::string convert_with_scan(std::string input, terminator_scan scan, std::size_t block,
                              std::size_t output_size = 0) {
    std::vector<char> segment(encoding::segment_buffer_size),
        out_storage(output_size != 0 ? output_size : 4 * block);
    string_writer writer;
    output_buffer out(out_storage, writer, block);
    const segment_style<encoding> style{.ending = current_ending(encoding::encoding, 3, 2)};
    segment_converter<encoding, own_rules> converter(style, segment, out, nullptr, scan);
    for (std::size_t at = 0; at < input.size(); at += block) {
        const std::size_t size = std::min(block, input.size() - at);
        EXPECT_TRUE(converter.feed(input.data() + at, size));
        EXPECT_TRUE(out.flush_whole_units());
    }
    converter.finish();
    EXPECT_TRUE(out.flush());
    return writer.text;
}

std::string generated_text() {
    return bench::generate_text(bench::text_shape::realistic, 300000) +
           bench::generate_text(bench::text_shape::dense_marks, 50000) +
           bench::generate_text(bench::text_shape::long_segments, 70000) +
           bench::generate_text(bench::text_shape::many_zeros, 50000);
}

template <typename encoding>
void expect_every_scan_matches_the_model(const std::string& input,
                                         std::span<const scan_kernel> scans) {
    const auto expected = reference_convert(input, 3, 2, encoding::encoding).output;
    const std::size_t least_output = in_place_output_minimum(encoding::encoding);
    for (const auto& [name, scan] : scans) {
        for (std::size_t block : {std::size_t{65536}, io_block_size}) {
            EXPECT_EQ(convert_with_scan<encoding>(input, scan, block), expected)
                << name << " in blocks of " << block;
        }
        EXPECT_EQ(convert_with_scan<encoding>(input, scan, io_block_size, least_output), expected)
            << name << " into the least output buffer";
        EXPECT_EQ((convert_with_scan<encoding, true>(input, scan, io_block_size)), expected)
            << name << " with the rows as a style's";
    }
}

// Each scan comes with the loop over its own step; one without would leave every segment to the
// general path.
TEST(copy_forms, every_scan_of_the_build_has_its_form_of_the_loop) {
    for (const auto& [name, scan] : terminator_scans()) {
        EXPECT_NE((copy_loop_for<shift_jis_text, false>(scan)), nullptr) << name;
        EXPECT_NE((copy_loop_for<shift_jis_text, true>(scan)), nullptr) << name << ", own rows";
    }
    for (const auto& [name, scan] : utf8_mark_scans()) {
        EXPECT_NE((copy_loop_for<utf8_text, false>(scan)), nullptr) << name;
        EXPECT_NE((copy_loop_for<utf8_text, true>(scan)), nullptr) << name << ", own rows";
    }
}

TEST(copy_forms, every_scan_matches_the_model_in_shift_jis) {
    expect_every_scan_matches_the_model<shift_jis_text>(generated_text(), terminator_scans());
}

TEST(copy_forms, every_scan_matches_the_model_in_utf8) {
    expect_every_scan_matches_the_model<utf8_text>(bench::utf8_form(generated_text()),
                                                   utf8_mark_scans());
}

// Characters that end in a mark's last two bytes but are no mark (U+4002, U+3F01, U+1F002,
// U+2026 cut short), among marks and text that strips, at every place of a block.
TEST(copy_forms, marks_last_bytes_in_other_characters_are_no_marks) {
    const std::string near_misses = hex("e4 80 82 e3 bc 81 f0 9f 80 82 e4 80 a6 e1 bc 9f");
    std::string input;
    for (std::size_t i = 0; i < 3000; ++i) {
        input += std::string(i % 67, 'a') + near_misses + hex("e3 81 a7 e3 81 99 e3 80 82");
        if (i % 5 == 0) input += near_misses;
    }
    expect_every_scan_matches_the_model<utf8_text>(input, utf8_mark_scans());
}

// Segments of every size up to a few blocks, plain and ending in old endings, so that each size
// meets the places where the copies of whole blocks begin and end and where a chunk ends.
std::string segments_of_every_size() {
    const std::string kana = hex("82 a0");                             // あ
    const std::array<std::string, 3> tails{"", hex("82 c5 82 b7"),     // です
                                           hex("82 be 82 e6 82 cb")};  // だよね
    const std::array<std::string, 3> marks{hex("81 42"), hex("81 49"), hex("81 63")};
    std::string text;
    for (std::size_t size = 0; size < 420; ++size) {
        const auto& tail = tails[size % tails.size()];
        std::string body;
        for (std::size_t k = 0; k < size / 2; ++k) body += kana;
        if (size % 2 == 1) body += 'a';
        text += body + tail + marks[size % marks.size()];
    }
    return text + text.substr(0, 9000);
}

TEST(copy_forms, segments_of_every_size_match_the_model) {
    const auto text = segments_of_every_size();
    expect_every_scan_matches_the_model<shift_jis_text>(text, terminator_scans());
    expect_every_scan_matches_the_model<utf8_text>(bench::utf8_form(text), utf8_mark_scans());
}

}  // namespace
}  // namespace porope::test
