// The reasons a style's text cannot be used, as the command prints them in either encoding.
#pragma once

#include <string_view>

#include "porope/porope.hpp"

namespace porope {

// The Japanese reason in Shift_JIS (code page 932); japanese_reason gives it in UTF-8.
std::string_view shift_jis_reason(style_fault fault) noexcept;

}  // namespace porope
