#include "porope/porope.hpp"

#include <algorithm>
#include <istream>
#include <new>
#include <ostream>
#include <stdexcept>

#include "converter/tables/dialect_tables.hpp"
#include "converter/segment_converter.hpp"
#include "converter/text_encodings.hpp"
#include "converter/work_area.hpp"

namespace porope {
namespace {

static_assert(static_cast<int>(kana::hiragana) == hiragana_form);
static_assert(static_cast<int>(kana::katakana) == katakana_form);
static_assert(static_cast<std::size_t>(cat_ending::myah) + 1 == option_count);

// Smaller than the command's blocks: a library call should not take much memory for a short text.
constexpr std::size_t largest_block = std::size_t{64} * 1024;

class memory_source final : public byte_source {
  public:
    explicit memory_source(std::string_view data) : rest_(data) {}
    std::size_t read(char* data, std::size_t size) override {
        const std::size_t taken = rest_.copy(data, size);
        rest_.remove_prefix(taken);
        return taken;
    }
    bool failed() const override { return false; }

  private:
    std::string_view rest_;
};

class string_writer final : public byte_writer {
  public:
    explicit string_writer(std::string& text) : text_(text) {}
    bool write(const char* data, std::size_t size) override {
        text_.append(data, size);
        return true;
    }

  private:
    std::string& text_;
};

// A stream that failed before the conversion has nothing trustworthy to give, while one that
// is merely at its end is an empty input.
class istream_source final : public byte_source {
  public:
    explicit istream_source(std::istream& input) : input_(input), failed_(input.fail()) {}
    std::size_t read(char* data, std::size_t size) override {
        if (failed_) return 0;
        // The refill happens in peek, so a device error cannot strike after bytes were taken
        // but before their count is known; only a stream without a buffer is read in one go.
        if (input_.peek() == std::istream::traits_type::eof()) {
            failed_ = input_.bad();
            return 0;
        }
        auto taken = input_.readsome(data, static_cast<std::streamsize>(size));
        if (taken == 0) taken = input_.read(data, static_cast<std::streamsize>(size)).gcount();
        failed_ = input_.bad();
        return static_cast<std::size_t>(taken);
    }
    bool failed() const override { return failed_; }

  private:
    std::istream& input_;
    bool failed_;
};

class ostream_writer final : public byte_writer {
  public:
    explicit ostream_writer(std::ostream& output) : output_(output) {}
    bool write(const char* data, std::size_t size) override {
        return static_cast<bool>(output_.write(data, static_cast<std::streamsize>(size)));
    }

  private:
    std::ostream& output_;
};

// The library reports a lack of memory by exception, as its header says.
work_area allocate(text_encoding encoding, std::size_t block) {
    work_area work(encoding, block, block);
    if (!work.allocated()) throw std::bad_alloc();
    return work;
}

conversion_end end_of(stream_end end) {
    switch (end) {
        case stream_end::normal: return conversion_end::normal;
        case stream_end::too_long: return conversion_end::segment_too_long;
        case stream_end::read_failed: return conversion_end::read_failed;
        case stream_end::write_failed: return conversion_end::write_failed;
    }
    return conversion_end::write_failed;
}

}  // namespace

std::string_view ending_text(const conversion_settings& settings) {
    // The table's column 0 holds the option words, so form must be checked here.
    if (settings.form != kana::hiragana && settings.form != kana::katakana) {
        throw std::out_of_range("porope: no such kana form");
    }
    if (settings.encoding != text_encoding::shift_jis && settings.encoding != text_encoding::utf8) {
        throw std::out_of_range("porope: no such text encoding");
    }
    return current_ending(settings.encoding, static_cast<int>(settings.ending),
                          static_cast<int>(settings.form));
}

converted_text convert(std::string_view input, const conversion_settings& settings) {
    const std::string_view ending = ending_text(settings);
    const auto work =
        allocate(settings.encoding, std::clamp(input.size(), std::size_t{1}, largest_block));
    converted_text result{{}, conversion_end::normal};
    result.text.reserve(input.size());
    memory_source source(input);
    string_writer writer(result.text);
    result.end = end_of(convert_stream(source, writer, settings.encoding, ending, work.buffers()));
    return result;
}

conversion_end convert(std::istream& input, std::ostream& output,
                       const conversion_settings& settings) {
    const std::string_view ending = ending_text(settings);
    const auto work = allocate(settings.encoding, largest_block);
    istream_source source(input);
    ostream_writer writer(output);
    const auto end =
        end_of(convert_stream(source, writer, settings.encoding, ending, work.buffers()));
    if (end == conversion_end::write_failed || output.flush()) return end;
    return conversion_end::write_failed;
}

}  // namespace porope
