#include "porope/porope.hpp"

#include <algorithm>
#include <istream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

#include "converter/edit_recorder.hpp"
#include "converter/segment_converter.hpp"
#include "converter/style/style_settings.hpp"
#include "converter/tables/dialect_tables.hpp"
#include "converter/text_encodings.hpp"
#include "converter/work_area.hpp"

namespace porope {
namespace {

static_assert(static_cast<int>(kana::hiragana) == hiragana_form);
static_assert(static_cast<int>(kana::katakana) == katakana_form);
static_assert(static_cast<std::size_t>(cat_ending::myah) + 1 == option_count);

// Smaller than the command's blocks: a library call should not take much memory. The output
// buffer is large enough for the converter to copy segments in place.
constexpr std::size_t stream_block = std::size_t{64} * 1024;

// The caller's string from its present end on. It grows only as far as the converter asks,
// so the zeros that resize writes are in the cache when the text overwrites them; its capacity
// grows by doubling.
class string_memory final : public output_memory {
  public:
    explicit string_memory(std::string& text) : text_(text), base_(text.size()) {}
    memory_block grow(std::size_t, std::size_t size) override {
        text_.resize(base_ + size);
        return {text_.data() + base_, size};
    }
    // Memory that is reserved is not touched, so this costs no more than what is written.
    void expect(std::size_t size) {
        text_.reserve(base_ + size);
        advise_large_pages(text_.data() + base_, size);
    }
    // Cuts the string to what was converted.
    void keep(std::size_t size) { text_.resize(base_ + size); }

  private:
    std::string& text_;
    std::size_t base_;
};

// What an incremental converter writes into between its calls: nothing may come there.
class no_memory final : public output_memory {
  public:
    memory_block grow(std::size_t, std::size_t) override {
        throw std::logic_error("porope: a converter wrote outside a call");
    }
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

conversion_end end_of(stream_end end) {
    switch (end) {
        case stream_end::normal: return conversion_end::normal;
        case stream_end::too_long: return conversion_end::segment_too_long;
        case stream_end::read_failed: return conversion_end::read_failed;
        case stream_end::write_failed: return conversion_end::write_failed;
    }
    return conversion_end::write_failed;
}

using any_converter =
    std::variant<segment_converter<shift_jis_text>, segment_converter<utf8_text>,
                 segment_converter<shift_jis_text, true>, segment_converter<utf8_text, true>>;

no_memory& nowhere() {
    static no_memory memory;
    return memory;
}

// The segment buffer and the converter over it, writing into the memory of the call at hand.
class memory_conversion {
  public:
    // Each call attaches its own memory; between calls nothing may be written.
    // The ending is copied: the caller's settings need not outlive the conversion. edits, if
    // given, is told every segment written.
    explicit memory_conversion(const conversion_settings& settings, edit_recorder* edits = nullptr)
        : ending(ending_text(settings)),
          kept(settings),
          segment(new char[segment_buffer_size(settings.encoding)]),
          out(nowhere()),
          converter(make(kept, ending, {segment.get(), segment_buffer_size(settings.encoding)}, out,
                         edits)) {}

    // Converts into memory: the block, the end of the input, or both.
    converted_size run(output_memory& memory, std::string_view block, bool last) {
        if (finished) throw std::logic_error("porope: the converter has finished");
        out.attach(memory);
        finished = last;
        try {
            std::visit(
                [&](auto& c) {
                    c.feed(block);
                    if (last) c.finish();
                },
                converter);
        } catch (...) {
            // What was converted is lost with the memory that failed, so nothing can follow.
            finished = true;
            throw;
        }
        const bool too_long = std::visit([](auto& c) { return c.too_long(); }, converter);
        return {out.take_size(),
                too_long ? conversion_end::segment_too_long : conversion_end::normal};
    }

    converted_size run(std::string& text, std::string_view block, bool last) {
        string_memory memory(text);
        const auto converted = run(memory, block, last);
        memory.keep(converted.size);
        return converted;
    }

  private:
    static any_converter make(const conversion_settings& settings, std::string_view ending,
                              std::span<char> segment, output_buffer& out, edit_recorder* edits) {
        check_style(settings);
        if (settings.encoding == text_encoding::utf8) {
            return make_of<1>(segment_style_of<utf8_text>(settings, ending), segment, out, edits);
        }
        return make_of<0>(segment_style_of<shift_jis_text>(settings, ending), segment, out, edits);
    }

    // The converter of the built-in rows where they serve, the one of a style's otherwise.
    template <std::size_t built_in, typename style_of>
    static any_converter make_of(const style_of& style, std::span<char> segment, output_buffer& out,
                                 edit_recorder* edits) {
        if (takes_built_in_rows(style)) {
            return any_converter(std::in_place_index<built_in>, style, segment, out, edits);
        }
        return any_converter(std::in_place_index<built_in + 2>, style, segment, out, edits);
    }

    std::string ending;
    // The style the converter's tables and endings belong to.
    conversion_settings kept;
    std::unique_ptr<char[]> segment;
    output_buffer out;
    any_converter converter;
    bool finished = false;
};

}  // namespace

struct converter::state : memory_conversion {
    using memory_conversion::memory_conversion;
};

namespace {

// Prose grows by 3.5 to 4 %.
std::size_t expected_size(std::string_view input) {
    return input.size() + input.size() / 16 + 64;
}

template <typename state>
state& live(const std::unique_ptr<state>& held) {
    if (!held) throw std::logic_error("porope: the converter was moved from");
    return *held;
}

}  // namespace

converter::converter(const conversion_settings& settings)
    : state_(std::make_unique<state>(settings)) {}
converter::~converter() = default;
converter::converter(converter&&) noexcept = default;
converter& converter::operator=(converter&&) noexcept = default;

conversion_end converter::feed(std::string_view block, std::string& output) {
    return live(state_).run(output, block, false).end;
}
converted_size converter::feed(std::string_view block, output_memory& output) {
    return live(state_).run(output, block, false);
}
conversion_end converter::finish(std::string& output) {
    return live(state_).run(output, {}, true).end;
}
converted_size converter::finish(output_memory& output) {
    return live(state_).run(output, {}, true);
}

std::string_view ending_text(const conversion_settings& settings) {
    // The table's column 0 holds the option words, so form must be checked here.
    if (settings.form != kana::hiragana && settings.form != kana::katakana) {
        throw std::out_of_range("porope: no such kana form");
    }
    if (settings.encoding != text_encoding::shift_jis && settings.encoding != text_encoding::utf8) {
        throw std::out_of_range("porope: no such text encoding");
    }
    if (settings.style && !settings.ending_over_style) {
        check_style(settings);
        const auto& ending = settings.style->compiled().definition.ending;
        if (ending) return ending->ending.written(settings.encoding, settings.form);
    }
    if (settings.custom) return settings.custom->written(settings.encoding, settings.form);
    return current_ending(settings.encoding, static_cast<int>(settings.ending),
                          static_cast<int>(settings.form));
}

void check_style(const conversion_settings& settings) {
    if (!settings.style) return;
    const auto fault =
        settings.style->unusable(settings.encoding, settings.form, settings.ending_over_style);
    if (fault) throw *fault;
}

std::string_view ending_text(conversion_settings&& settings) {
    if (settings.custom || (settings.style && settings.style->has_endings())) {
        throw std::logic_error(
            "porope: ending_text of settings about to be destroyed that hold a custom ending");
    }
    return ending_text(settings);
}

converted_size convert(std::string_view input, output_memory& output,
                       const conversion_settings& settings) {
    memory_conversion conversion(settings);
    return conversion.run(output, input, true);
}

converted_text convert(std::string_view input, const conversion_settings& settings) {
    converted_text result{{}, conversion_end::normal};
    string_memory memory(result.text);
    memory.expect(expected_size(input));
    const auto converted = convert(input, memory, settings);
    memory.keep(converted.size);
    result.end = converted.end;
    return result;
}

converted_edits convert_edits(std::string_view input, const conversion_settings& settings) {
    converted_edits result{{}, {}, conversion_end::normal, 0};
    edit_recorder recorder(input, result.edits);
    memory_conversion conversion(settings, &recorder);
    string_memory memory(result.text);
    memory.expect(expected_size(input));
    const auto converted = conversion.run(memory, input, true);
    memory.keep(converted.size);
    result.end = converted.end;
    result.rest = recorder.finish(converted.end != conversion_end::normal);
    return result;
}

conversion_end convert(std::istream& input, std::ostream& output,
                       const conversion_settings& settings) {
    // Settings that cannot convert throw before anything is read.
    static_cast<void>(ending_text(settings));
    check_style(settings);
    const work_area work(settings.encoding, stream_block,
                         std::max(stream_block, in_place_output_minimum(settings.encoding)));
    if (!work.allocated()) throw std::bad_alloc();
    istream_source source(input);
    ostream_writer writer(output);
    const auto end = end_of(convert_stream(source, writer, settings, work.buffers()));
    if (end == conversion_end::write_failed || output.flush()) return end;
    return conversion_end::write_failed;
}

}  // namespace porope
