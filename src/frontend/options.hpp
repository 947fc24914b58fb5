// The command line: option words compared whole, walked once from left to right.
#pragma once

#include <cstdio>
#include <span>

#include "frontend/run_settings.hpp"

namespace porope {

// args[0] is the program's name. Returns true when the run goes on with settings filled;
// false after the help screen or a failure message has been written to messages.
bool parse_options(std::span<const char* const> args, run_settings& settings, std::FILE* messages);
// The same, with the text of an ending of the user's own taken from utf8_args, the arguments
// in UTF-8, one for each of args (on Windows, args are in the ANSI code page).
bool parse_options(std::span<const char* const> args, std::span<const char* const> utf8_args,
                   run_settings& settings, std::FILE* messages);

}  // namespace porope
