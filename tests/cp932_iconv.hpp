// The C library's own reading of code page 932, to check the program's UTF-8 strings against.
#pragma once

#include <string>
#include <string_view>

namespace porope::test {

// The UTF-8 form of Shift_JIS bytes as iconv(3) decodes them; throws if it cannot.
std::string cp932_to_utf8(std::string_view shift_jis);

}  // namespace porope::test
