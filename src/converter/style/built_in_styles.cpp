// The styles that come with porope: each made on first use, from the text built into the
// library, so that a run with one of them makes no other; copies share the tables.
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "converter/style/built_in_style_texts.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

// The rest of a style's name line, without the spaces and tabs around it: the texts are the
// library's own, and a test holds each name to the parser's.
std::string_view name_line(std::string_view text) {
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        auto line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        line.remove_prefix(first);
        if (!line.starts_with("name") || line.size() < 5 || (line[4] != ' ' && line[4] != '\t')) {
            continue;
        }
        line.remove_prefix(5);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        return line.substr(0, line.find_last_not_of(" \t") + 1);
    }
    return {};
}

struct built_in_styles_made {
    std::vector<built_in_style_name> names;
    std::unique_ptr<std::once_flag[]> once;
    std::vector<std::optional<style>> styles;

    built_in_styles_made()
        : once(std::make_unique<std::once_flag[]>(built_in_style_texts().size())),
          styles(built_in_style_texts().size()) {
        for (const auto& text : built_in_style_texts()) {
            names.push_back({text.id, name_line(text.text)});
        }
    }

    const style& at(std::size_t index) {
        std::call_once(once[index],
                       [&] { styles[index].emplace(built_in_style_texts()[index].text); });
        return *styles[index];
    }
};

built_in_styles_made& made() {
    static built_in_styles_made styles;
    return styles;
}

}  // namespace

style style::built_in(std::string_view id) {
    auto& all = made();
    const auto found = std::find_if(all.names.begin(), all.names.end(),
                                    [&](const built_in_style_name& name) { return name.id == id; });
    if (found == all.names.end()) {
        throw std::invalid_argument("porope: no built-in style " + std::string(id));
    }
    return all.at(static_cast<std::size_t>(found - all.names.begin()));
}

const std::vector<built_in_style_name>& style::built_in_styles() noexcept {
    return made().names;
}

}  // namespace porope
