// The styles that come with porope: each made once, on first use, from the text built into the
// library; copies share the tables.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "converter/style/built_in_style_texts.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

struct built_in_styles_made {
    std::vector<style> styles;
    std::vector<built_in_style_name> names;

    built_in_styles_made() {
        for (const auto& text : built_in_style_texts()) styles.emplace_back(text.text);
        // The names view the styles' own strings, which live as long as the program.
        for (std::size_t i = 0; i < styles.size(); ++i) {
            names.push_back({built_in_style_texts()[i].id, styles[i].name()});
        }
    }
};

const built_in_styles_made& made() {
    static const built_in_styles_made styles;
    return styles;
}

}  // namespace

style style::built_in(std::string_view id) {
    const auto& names = made().names;
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const built_in_style_name& name) { return name.id == id; });
    if (found == names.end()) {
        throw std::invalid_argument("porope: no built-in style " + std::string(id));
    }
    return made().styles[static_cast<std::size_t>(found - names.begin())];
}

const std::vector<built_in_style_name>& style::built_in_styles() noexcept {
    return made().names;
}

}  // namespace porope
