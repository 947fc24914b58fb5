#pragma once

#include <string>

#include "frontend/run_settings.hpp"

namespace porope {

inline constexpr std::string_view display_name = "\x82\xdb\x82\xeb\x82\xd8";  // ぽろぺ

// The help screen, whose option lines speak with the current ending.
std::string help_screen_text(const run_settings& settings);

// The build date stamp as the help screen shows it: "Nov  4 2001".
std::string_view build_date();

}  // namespace porope
