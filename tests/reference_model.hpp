// The converter as plainly as it can be described: one byte at a time into a zero-terminated
// segment, a search of the whole segment for every terminator after each byte, and the rules
// tried in row order from the top after every strip. Slow on purpose; the fast converter
// must agree with it on every input.
#pragma once

#include <string>
#include <string_view>

namespace porope::test {

struct model_result {
    std::string output;
    bool normal_end;
};

model_result reference_convert(std::string_view input, int ending_choice, int ending_form);

}  // namespace porope::test
