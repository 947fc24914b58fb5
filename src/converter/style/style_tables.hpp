// What a style is made into once, when it is made: its text, its parsed form, and the
// converter's tables for both encodings.
#pragma once

#include <string>

#include "converter/style/style_definition.hpp"
#include "porope/porope.hpp"

namespace porope {

struct style::tables {
    std::string text;
    style_definition definition;
};

}  // namespace porope
