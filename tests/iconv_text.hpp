// Text converted between encodings by the C library's iconv(3), the outside authority the
// tests hold the UTF-8 forms of the Shift_JIS strings against.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace porope::test {

// The bytes converted from encoding `from` to encoding `to` (iconv names such as "CP932" and
// "UTF-8"); nothing when iconv finds a byte sequence it cannot read or a character the target
// lacks. Throws std::runtime_error when iconv does not know the pair.
std::optional<std::string> iconv_convert(const char* to, const char* from, std::string_view bytes);

std::optional<std::string> cp932_to_utf8(std::string_view bytes);
std::optional<std::string> utf8_to_cp932(std::string_view bytes);

}  // namespace porope::test
