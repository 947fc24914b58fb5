/*
 * Copies the format in a single pass, swapping each placeholder for the next value and padding
 * short values on the left.
 */
#include "frontend/line_format.hpp"

#include <cstddef>

namespace porope {

void append_formatted(std::string& out, std::string_view format,
                      std::initializer_list<std::string_view> values) {
    const auto* value = values.begin();
    std::size_t at = 0;
    while (at < format.size()) {
        const auto percent = format.find('%', at);
        // With no '%' left, percent is npos and substr clamps the oversized count, so the whole
        // rest is copied.
        out.append(format.substr(at, percent - at));
        if (percent == std::string_view::npos) return;
        std::size_t width = 0;
        at = percent + 1;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
            width = width * 10 + static_cast<std::size_t>(format[at++] - '0');
        }
        ++at;  // the 's'
        const std::string_view text = value != values.end() ? *value++ : std::string_view{};
        if (text.size() < width) out.append(width - text.size(), ' ');
        out.append(text);
    }
}

}  // namespace porope
