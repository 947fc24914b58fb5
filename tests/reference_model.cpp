/*
 * Rewrites Shift_JIS text by collecting bytes into one segment until a terminator completes it,
 * then swapping the old endings in front of the terminator for the chosen ending and writing the
 * segment out. The model class drives this loop over the given model_streams; string_streams feeds
 * it from a string and gathers the output for the functions that return a model_result. UTF-8
 * input branches off in the two stream functions to a separate model.
 */
#include "reference_model.hpp"

#include <array>
#include <cstring>

#include "converter/tables/dialect_tables.hpp"
#include "reference_model_utf8.hpp"

namespace porope::test {
namespace {

// The limit is checked before a byte is appended, so a segment can reach 16285 bytes. That leaves
// 98 bytes and the final zero for replacements and the ending.
constexpr std::size_t buffer_size = 16384;
constexpr std::size_t read_limit = 16284;

// The segment lives in a zero-terminated buffer of the run's size; at() turns any write past
// its end into an exception instead of a silent overrun.
class segment {
  public:
    std::size_t length() const { return std::strlen(bytes_.data()); }
    const char* c_str() const { return bytes_.data(); }

    // Appends at most count bytes of text, stopping at a zero byte, and terminates the string.
    void append_at_most(std::string_view text, std::size_t count) {
        std::size_t at = length();
        for (std::size_t i = 0; i < count && i < text.size() && text[i] != 0; ++i) {
            bytes_.at(at++) = text[i];
        }
        bytes_.at(at) = 0;
    }
    void append(std::string_view text) { append_at_most(text, text.size()); }
    void cut(std::size_t at) { bytes_.at(at) = 0; }

    // A byte-wise search of the whole segment for a two-byte text.
    bool contains(std::string_view pair) const {
        const std::array<char, 3> wanted{pair.at(0), pair.at(1), 0};
        return std::strstr(c_str(), wanted.data()) != nullptr;
    }
    // Whether the length bytes at position at equal text.
    bool holds_at(std::size_t at, std::string_view text) const {
        return std::string_view(c_str() + at, text.size()) == text;
    }

  private:
    std::array<char, buffer_size> bytes_{};
};

class model {
  public:
    model(model_streams& streams, std::string_view ending) : streams_(streams), ending_(ending) {}

    bool run() {
        for (;;) {
            // The check stands before every read, even the one that finds the end: 16284 bytes and
            // then the end finish normally, while 16285 return false and the unfinished segment is
            // not written.
            if (segment_.length() > read_limit) return false;
            const int byte = streams_.read_byte();
            if (byte == model_streams::end_of_input) {
                streams_.write(segment_.c_str());
                return true;
            }
            const char c = static_cast<char>(byte);
            // A zero byte adds nothing here, so 00 in the input vanishes.
            segment_.append_at_most({&c, 1}, 1);
            test_for_terminator();
        }
    }

  private:
    void test_for_terminator() {
        for (std::size_t t = 0; t < terminator_count; ++t) {
            // The search runs after every byte and a hit empties the segment, so a terminator
            // found here was completed by the last byte and stands at the very end, where
            // rewrite_ending expects it.
            if (!segment_.contains(terminators[t])) continue;
            // Two of the bytes are the terminator, so a single byte in front of it passes
            // unchanged: a。 has 3 bytes and stays, ab。 has 4 and gets the ending.
            if (segment_.length() > 3) rewrite_ending(t);
            streams_.write(segment_.c_str());
            segment_.cut(0);
            return;
        }
    }

    void rewrite_ending(std::size_t t) {
        const std::string_view terminator = terminators[t];
        // The terminator goes back on after each replacement so that the next turn can measure p
        // from the end again. A 6-byte segment with a 4-byte old ending has p = 4 and is cut at 0.
        // The loop stops only once the last row has been applied.
        for (;;) {
            const std::size_t p = segment_.length() - terminator.size();
            const std::size_t row = first_matching_rule(p);
            segment_.cut(p - ending_rules[row].old_ending.size());
            segment_.append(ending_rules[row].replacement);
            segment_.append(terminator);
            if (row == rule_count - 1) break;
        }
        segment_.cut(segment_.length() - terminator.size());
        segment_.append(ending_);
        segment_.append(terminator);
    }

    // The first row whose old ending stands directly in front of position p; the sentinel row
    // at the latest.
    std::size_t first_matching_rule(std::size_t p) const {
        std::size_t row = 0;
        for (; row < rule_count; ++row) {
            const std::string_view old = ending_rules[row].old_ending;
            // The size test comes first: for an old ending longer than the text, p - old.size()
            // would wrap around.
            if (old.size() <= p && segment_.holds_at(p - old.size(), old)) break;
        }
        return row;
    }

    model_streams& streams_;
    std::string_view ending_;
    segment segment_;
};

class string_streams final : public model_streams {
  public:
    explicit string_streams(std::string_view input) : input_(input) {}
    int read_byte() override {
        if (next_ == input_.size()) return end_of_input;
        // Going through unsigned char keeps byte ff at 255; as a signed char it would be -1 and
        // look like end_of_input.
        return static_cast<unsigned char>(input_[next_++]);
    }
    void write(const char* segment) override { output += segment; }
    std::string output;

  private:
    std::string_view input_;
    std::size_t next_ = 0;
};

}  // namespace

bool reference_convert_stream(model_streams& streams, int ending_choice, int ending_form,
                              text_encoding encoding) {
    if (encoding == text_encoding::utf8) {
        return reference_convert_utf8_stream(streams, ending_choice, ending_form);
    }
    model m(streams, current_ending(ending_choice, ending_form));
    return m.run();
}

model_result reference_convert(std::string_view input, int ending_choice, int ending_form,
                               text_encoding encoding) {
    string_streams streams(input);
    const bool normal = reference_convert_stream(streams, ending_choice, ending_form, encoding);
    return {std::move(streams.output), normal};
}

bool reference_convert_stream_with_ending(model_streams& streams, std::string_view ending,
                                          text_encoding encoding) {
    if (encoding == text_encoding::utf8) {
        return reference_convert_utf8_stream_with_ending(streams, ending);
    }
    model m(streams, ending);
    return m.run();
}

model_result reference_convert_with_ending(std::string_view input, std::string_view ending,
                                           text_encoding encoding) {
    string_streams streams(input);
    const bool normal = reference_convert_stream_with_ending(streams, ending, encoding);
    return {std::move(streams.output), normal};
}

}  // namespace porope::test
