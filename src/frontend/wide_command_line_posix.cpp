/*
 * Views the caller's own span, which must outlive the object.
 */
#include "frontend/wide_command_line.hpp"

namespace porope {

utf8_arguments::utf8_arguments(std::span<const char* const> args) : view_(args) {}

}  // namespace porope
