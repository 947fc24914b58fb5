// The texts of the styles that come with porope, built into the library from styles/*.style.
#pragma once

#include <span>
#include <string_view>

namespace porope {

struct built_in_style_text {
    std::string_view id;    // the file's name without .style
    std::string_view text;  // the file's bytes
};

// In the order of the ids.
std::span<const built_in_style_text> built_in_style_texts() noexcept;

}  // namespace porope
