// Every block the conversion hands to the system starts on a page boundary: the reads, and the
// writes, also those that follow a part block kept for the next write, from a file or a pipe.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "captured_file.hpp"
#include "converter/work_area.hpp"
#include "frontend/file_streams.hpp"
#include "frontend/run.hpp"
#include "memory_streams.hpp"
#include "porope/porope.hpp"
#include "text_generator.hpp"
#include "utf8_form.hpp"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace porope::test {
namespace {

using addresses = std::vector<std::uintptr_t>;

std::uintptr_t address_of(const char* data) {
    return reinterpret_cast<std::uintptr_t>(data);
}

// The addresses that are not on a page boundary.
addresses off_page(const addresses& taken) {
    addresses off;
    for (auto at : taken) {
        if (at % system_page_size() != 0) off.push_back(at);
    }
    return off;
}

class recording_source final : public byte_source {
  public:
    explicit recording_source(byte_source& inner) : inner_(inner) {}
    std::size_t read(char* data, std::size_t size) override {
        reads.push_back(address_of(data));
        return inner_.read(data, size);
    }
    bool failed() const override { return inner_.failed(); }
    bool holds_all_input() const override { return inner_.holds_all_input(); }
    addresses reads;

  private:
    byte_source& inner_;
};

class recording_writer final : public byte_writer {
  public:
    explicit recording_writer(byte_writer& inner) : inner_(inner) {}
    bool write(const char* data, std::size_t size) override {
        writes.push_back(address_of(data));
        return inner_.write(data, size);
    }
    addresses writes;

  private:
    byte_writer& inner_;
};

struct text_case {
    const char* name;
    text_encoding encoding;
    bench::text_shape shape;
};

std::ostream& operator<<(std::ostream& os, const text_case& c) {
    return os << c.name;
}

// Prose, and text that grows by 83 %, so that the kept part block moves to the front.
const text_case text_cases[] = {
    {"prose", text_encoding::shift_jis, bench::text_shape::realistic},
    {"dense", text_encoding::shift_jis, bench::text_shape::dense_marks},
    {"prose_utf8", text_encoding::utf8, bench::text_shape::realistic},
    {"dense_utf8", text_encoding::utf8, bench::text_shape::dense_marks},
};

std::string text_of(const text_case& c) {
    const auto text = bench::generate_text(c.shape, std::size_t{3} << 20);
    return c.encoding == text_encoding::utf8 ? bench::utf8_form(text) : text;
}

std::string expected_output(const text_case& c, const std::string& input) {
    return convert(c.encoding, input, 0, 1, {}, 1 << 20, 4 << 20).output;
}

class aligned_io : public testing::TestWithParam<text_case> {
  protected:
    void SetUp() override {
        input_ = text_of(GetParam());
        expected_ = expected_output(GetParam(), input_);
    }

    // Converts with the command's buffers; checks the output and every address.
    void convert_with_command_buffers(byte_source& source, captured_file& output) {
        const auto work = command_work_area(GetParam().encoding);
        ASSERT_TRUE(work.allocated());
        recording_source reads(source);
        file_writer file(output.get());
        recording_writer writes(file);
        EXPECT_EQ(convert_stream(reads, writes, GetParam().encoding,
                                 current_ending(GetParam().encoding, 0, 1), work.buffers()),
                  stream_end::normal);
        EXPECT_EQ(output.text(), expected_);
        EXPECT_GT(reads.reads.size(), 4u);
        EXPECT_GT(writes.writes.size(), 4u);
        EXPECT_EQ(off_page(reads.reads), addresses{});
        EXPECT_EQ(off_page(writes.writes), addresses{});
    }

    std::string input_;
    std::string expected_;
};

TEST_P(aligned_io, command_from_a_file) {
    captured_file input;
    std::fwrite(input_.data(), 1, input_.size(), input.get());
    std::rewind(input.get());
    file_source source(input.get());
    captured_file output;
    convert_with_command_buffers(source, output);
}

#ifndef _WIN32
TEST_P(aligned_io, command_from_a_pipe) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::thread producer([&] {
        for (std::size_t at = 0; at < input_.size();) {
            const auto put = ::write(ends[1], input_.data() + at, input_.size() - at);
            if (put <= 0) break;
            at += static_cast<std::size_t>(put);
        }
        ::close(ends[1]);
    });
    std::FILE* stream = fdopen(ends[0], "r");
    file_source source(stream);
    captured_file output;
    convert_with_command_buffers(source, output);
    producer.join();
    std::fclose(stream);
}
#endif

// A short read from a file writes everything out, so the next part block kept for a write
// starts somewhere inside the buffer; it must not start the next write there.
TEST_P(aligned_io, command_after_a_short_read_from_a_file) {
    memory_source source(input_, {1000, io_block_size, io_block_size, 77, io_block_size});
    captured_file output;
    convert_with_command_buffers(source, output);
}

// The library's stream path hands its blocks to the streams' buffers.
class recording_buffer final : public std::stringbuf {
  public:
    using std::stringbuf::stringbuf;
    addresses taken;

  protected:
    std::streamsize xsgetn(char* data, std::streamsize size) override {
        taken.push_back(address_of(data));
        return std::stringbuf::xsgetn(data, size);
    }
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        taken.push_back(address_of(data));
        return std::stringbuf::xsputn(data, size);
    }
};

TEST_P(aligned_io, library_streams) {
    recording_buffer in_buffer(input_, std::ios::in);
    recording_buffer out_buffer(std::ios::out);
    std::istream in(&in_buffer);
    std::ostream out(&out_buffer);
    conversion_settings settings;
    settings.encoding = GetParam().encoding;
    EXPECT_EQ(convert(in, out, settings), conversion_end::normal);
    EXPECT_EQ(out_buffer.str(), expected_);
    EXPECT_GT(in_buffer.taken.size(), 4u);
    EXPECT_GT(out_buffer.taken.size(), 4u);
    EXPECT_EQ(off_page(in_buffer.taken), addresses{});
    EXPECT_EQ(off_page(out_buffer.taken), addresses{});
}

INSTANTIATE_TEST_SUITE_P(texts, aligned_io, testing::ValuesIn(text_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace porope::test
