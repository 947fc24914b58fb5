// The command line as Windows gives it, in UTF-16, spelled in UTF-8 for the options that take
// text.
#pragma once

#include <string>
#include <string_view>

namespace porope {

// A lone surrogate has no UTF-8 form: it is written as the three bytes a surrogate would take,
// which are not well-formed UTF-8, so that whatever reads the text refuses it rather than take a
// replacement character for it.
std::string utf8_from_utf16(std::u16string_view text);

}  // namespace porope
