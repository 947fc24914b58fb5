// The styles that come with porope: each one built in and usable, and cat the built-in table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "converter/style/built_in_style_texts.hpp"
#include "converter/style/style_definition.hpp"
#include "converter/tables/dialect_tables.hpp"
#include "iconv_text.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

// Binary mode hands over the bytes as stored, so the comparison also covers line ends. A file that
// fails to open reads as an empty string, not as an error.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Checks both directions: each .style file must have a built-in text of the same bytes under its
// stem, and the two sets of ids must then be equal, so a style built in without a file fails too.
TEST(built_in_styles, are_the_files_of_the_tree) {
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(POROPE_STYLES_DIR)) {
        if (entry.path().extension() != ".style") continue;
        const auto id = entry.path().stem().string();
        ids.insert(id);
        EXPECT_EQ(style::built_in(id).text(), read_text(entry.path())) << id;
    }
    std::set<std::string> built_in;
    for (const auto& [id, name] : style::built_in_styles()) {
        built_in.insert(std::string(id));
        EXPECT_FALSE(name.empty()) << id << " has no name line";
        EXPECT_EQ(name, style::built_in(id).name());
    }
    EXPECT_EQ(built_in, ids);
    EXPECT_TRUE(ids.count("cat"));
}

TEST(built_in_styles, are_in_the_order_of_their_ids) {
    const auto texts = built_in_style_texts();
    // Strictly less, so a duplicate id fails as well as a misplaced one.
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_LT(texts[i - 1].id, texts[i].id);
}

TEST(built_in_styles, an_unknown_id_is_named) {
    // An id matches only in full: another case, the extension or a path in front makes it unknown.
    for (const std::string id : {"", "Cat", "cat.style", "./cat", "dog"}) {
        try {
            style::built_in(id);
            // Reached only when nothing was thrown. FAIL returns from the test, so the remaining
            // ids are not tried.
            FAIL() << id;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("style " + id), std::string::npos);
        }
    }
}

TEST(built_in_styles, copies_share_the_tables) {
    const auto first = style::built_in("cat");
    const auto second = style::built_in("cat");
    // Compares addresses, not contents. Both styles are still alive here, so equal addresses mean
    // one shared object.
    EXPECT_EQ(&first.compiled(), &second.compiled());
}

// cat holds the built-in rows in their order, the five marks and no ending.
TEST(built_in_styles, cat_is_the_built_in_table) {
    const auto cat = parse_style(style::built_in("cat").text());
    // Must stop the test on failure, as the loop below indexes cat.rows up to rule_count - 2. The
    // last built-in rule has no row in cat.
    ASSERT_EQ(cat.rows.size() + 1, rule_count);
    for (std::size_t row = 0; row + 1 < rule_count; ++row) {
        const auto& rule = ending_rules[row];
        EXPECT_EQ(cat.rows[row].old_text, test::cp932_to_utf8(rule.old_ending).value()) << row;
        EXPECT_EQ(cat.rows[row].new_text, test::cp932_to_utf8(rule.replacement).value()) << row;
        EXPECT_EQ(cat.rows[row].kind,
                  rule.replacement.empty() ? row_kind::strip : row_kind::replace);
    }
    ASSERT_EQ(cat.marks.size(), terminator_count);
    for (std::size_t mark = 0; mark < terminator_count; ++mark) {
        EXPECT_EQ(cat.marks[mark].text, test::cp932_to_utf8(terminators[mark]).value());
    }
    EXPECT_FALSE(cat.line_end);
    EXPECT_FALSE(cat.ending);
    for (const auto& ending : cat.ending_for) EXPECT_FALSE(ending);
    EXPECT_FALSE(style::built_in("cat").has_endings());
}

}  // namespace
}  // namespace porope
