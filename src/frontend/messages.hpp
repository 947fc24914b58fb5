// The user messages: every sentence ends with the current ending, and all of them go to
// standard output.
#pragma once

#include <cstdio>
#include <string>

#include "frontend/run_settings.hpp"

namespace porope {

enum message_code : unsigned {
    MSG_HELP = 0,
    MSG_BAD_ARGUMENT_COUNT = 1,
    MSG_FILE_NOT_FOUND = 2,
    MSG_NO_SUCH_OPTION = 3,
    MSG_ABNORMAL_END = 4,
    MSG_OUT_OF_MEMORY = 5,
    MSG_BAD_ENDING = 6,  // an ending of the user's own that cannot be used
    MSG_BAD_STYLE = 7,   // a style that cannot be used: shown with its fault, never by code alone
};

// The bytes that show_message writes for code; empty for an unknown code.
std::string message_text(unsigned code, const run_settings& settings);

void show_message(unsigned code, const run_settings& settings, std::FILE* out);

// The bytes of MSG_BAD_STYLE: the fault's line and its reason in the encoding of settings.
std::string style_fault_text(const bad_style& fault, const run_settings& settings);
void show_style_fault(const bad_style& fault, const run_settings& settings, std::FILE* out);

}  // namespace porope
