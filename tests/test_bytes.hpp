// Test inputs written as the hex bytes they are.
#pragma once

#include <string>
#include <string_view>

namespace porope::test {

// "82 c5 82 b7" → the two bytes of です; spaces are optional separators.
std::string hex(std::string_view text);

// Shows bytes as hex, so that a failed comparison says which byte differs.
std::string to_hex(std::string_view bytes);

std::string repeat(std::string_view piece, std::size_t times);

}  // namespace porope::test
