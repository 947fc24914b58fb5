// Filling the placeholders of a message line. The formats are the program's own constants;
// values are copied as bytes and never read as formats.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace porope {

// Appends format to out with each "%s" or "%Ns" (N: a field width, right-aligned with spaces)
// replaced by the next value.
void append_formatted(std::string& out, std::string_view format,
                      std::initializer_list<std::string_view> values);

}  // namespace porope
