#include <memory>
#include <string>
#include <utility>

#include "converter/style/style_tables.hpp"
#include "porope/porope.hpp"

namespace porope {

style::style(std::string_view utf8_text)
    : tables_(std::make_shared<const tables>(tables{std::string(utf8_text), parse_style(utf8_text)})) {}

style::style(std::shared_ptr<const tables> compiled) : tables_(std::move(compiled)) {}

const std::string& style::text() const noexcept { return tables_->text; }
const std::string& style::name() const noexcept { return tables_->definition.name; }

bool style::has_endings() const noexcept {
    const auto& definition = tables_->definition;
    if (definition.ending) return true;
    for (const auto& ending : definition.ending_for) {
        if (ending) return true;
    }
    return false;
}

}  // namespace porope

namespace porope {

std::optional<bad_style> style::unusable(text_encoding, kana, bool) const { return std::nullopt; }

}  // namespace porope
