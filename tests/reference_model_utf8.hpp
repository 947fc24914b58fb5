// The plain model's UTF-8 mode: the same rules as on Shift_JIS bytes, applied to characters.
#pragma once

#include <string_view>

#include "reference_model.hpp"

namespace porope::test {

// Reads the whole input first: a character is known to be whole only once the next byte or the
// end has been seen, and cutting the input into characters up front keeps that out of the
// conversion. The output is the same as if the input had been read as it went.
bool reference_convert_utf8_stream(model_streams& streams, int ending_choice, int ending_form);
// The same with an ending of any UTF-8 text.
bool reference_convert_utf8_stream_with_ending(model_streams& streams, std::string_view ending);

}  // namespace porope::test
