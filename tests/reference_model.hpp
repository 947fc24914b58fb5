// The converter as plainly as it can be described: one byte at a time into a zero-terminated
// segment, a search of the whole segment for every terminator after each byte, and the rules
// tried in row order from the top after every strip. UTF-8 text goes the same way one character
// at a time. Slow on purpose; the fast converter must agree with it on every input.
#pragma once

#include <string>
#include <string_view>

#include "porope/porope.hpp"

namespace porope::test {

// The model's streams: bytes come in one at a time, segments go out one at a time.
class model_streams {
  public:
    virtual ~model_streams() = default;
    // A byte 0 to 255, or end_of_input.
    virtual int read_byte() = 0;
    // One written segment, as the zero-terminated string it is.
    virtual void write(const char* segment) = 0;

    static constexpr int end_of_input = -1;
};

// Converts the streams to the end of the input or to the read limit; true for a normal end.
// In UTF-8 the whole input is read before anything is written.
bool reference_convert_stream(model_streams& streams, int ending_choice, int ending_form,
                              text_encoding encoding = text_encoding::shift_jis);

// The same with an ending of any text, as written in the encoding of the input.
bool reference_convert_stream_with_ending(model_streams& streams, std::string_view ending,
                                          text_encoding encoding);

struct model_result {
    std::string output;
    bool normal_end;
};

model_result reference_convert(std::string_view input, int ending_choice, int ending_form,
                               text_encoding encoding = text_encoding::shift_jis);
model_result reference_convert_with_ending(std::string_view input, std::string_view ending,
                                           text_encoding encoding);

}  // namespace porope::test
