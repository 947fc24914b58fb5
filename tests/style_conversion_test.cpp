// Conversions with a style: its rows, its marks and line ends, its endings, in both encodings,
// whole and in every split of the input.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "iconv_text.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

struct style_case {
    const char* name;
    const char* style;  // the style's text
    const char* input;  // UTF-8
    const char* output;
};

// One row of each kind and their order.
constexpr const char* rows_style =
    "strip ね\n"
    "strip よ\n"
    "replace でした でござった\n"
    "final ません ませぬ\n"
    "final ござる\n"
    "strip です\n"
    "ending でござる\n";

// A voice of its own marks and line ends.
constexpr const char* chat_style =
    "ending にゃ\n"
    "ending-for line-end にゃん\n"
    "ending-for ？ かにゃ\n"
    "line-end\n"
    "mark 。\n"
    "mark ？\n"
    "mark !\n"
    "strip です\n"
    "strip か\n";

const style_case cases[] = {
    {"strip_then_ending", rows_style, "雨ですよね。", "雨でござる。"},
    {"replace_ends_the_strip_and_takes_the_ending", rows_style, "雨でしたね。",
     "雨でござったでござる。"},
    {"final_takes_no_ending", rows_style, "知りませんよ！", "知りませぬ！"},
    {"final_without_new_text", rows_style, "拙者でござる」", "拙者で」"},
    {"no_row_matches", rows_style, "晴れ。", "晴れでござる。"},
    {"short_text_passes", rows_style, "a。雨。", "a。雨でござる。"},
    {"text_after_the_last_mark_passes", rows_style, "雨です", "雨です"},
    {"own_marks", chat_style, "雨です。晴れ？", "雨にゃ。晴れかにゃ？"},
    {"the_five_are_not_marks", chat_style, "雨です！晴れ。", "雨です！晴れにゃ。"},
    {"line_ends", chat_style, "雨です\n晴れか\r\n", "雨にゃん\n晴れにゃん\r\n"},
    {"blank_lines_pass", chat_style, "雨\n\n  \n\t　\n", "雨にゃん\n\n  \n\t　\n"},
    {"blank_after_a_mark_keeps_its_spaces", chat_style, "はい。  \n", "はいにゃ。  \n"},
    {"the_last_line_ends_with_the_input", chat_style, "雨です\n晴れです", "雨にゃん\n晴れにゃん"},
    {"a_one_byte_mark", chat_style, "草!!!", "草にゃ!!!"},
    {"a_short_line_passes", chat_style, "a\nあ\n", "a\nあにゃん\n"},
};

class style_conversion : public testing::TestWithParam<style_case> {};

conversion_settings settings_of(const style_case& c, text_encoding encoding) {
    conversion_settings settings;
    settings.encoding = encoding;
    settings.style = style(c.style);
    return settings;
}

TEST_P(style_conversion, in_utf8) {
    const auto& c = GetParam();
    const auto converted = convert(c.input, settings_of(c, text_encoding::utf8));
    EXPECT_EQ(converted.text, c.output);
    EXPECT_EQ(converted.end, conversion_end::normal);
}

TEST_P(style_conversion, in_shift_jis) {
    const auto& c = GetParam();
    const auto input = test::utf8_to_cp932(c.input).value();
    const auto converted = convert(input, settings_of(c, text_encoding::shift_jis));
    EXPECT_EQ(test::cp932_to_utf8(converted.text).value(), c.output);
}

// Every split in two of the input gives the bytes of one call, with the unfinished segment and
// a mark cut in two carried across.
TEST_P(style_conversion, in_any_two_blocks) {
    const auto& c = GetParam();
    const std::string input = c.input;
    const auto settings = settings_of(c, text_encoding::utf8);
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        porope::converter incremental(settings);
        std::string output;
        incremental.feed(std::string_view(input).substr(0, cut), output);
        incremental.feed(std::string_view(input).substr(cut), output);
        incremental.finish(output);
        EXPECT_EQ(output, c.output) << "cut at " << cut;
    }
}

// What Shift_JIS cannot write, on the lowest line: text with the style throws before anything
// is converted, while UTF-8 text takes it.
TEST(style_in_shift_jis, is_refused_where_it_cannot_be_written) {
    struct refused {
        const char* style;
        std::size_t line;
    };
    const refused styles[] = {
        {"strip です\nmark w\nmark 。\n", 2},
        {"replace です 🐈\nending ゔ\n", 1},
        {"ending ゔ\nreplace です 🐈\n", 1},
        {"mark 。\nending-for 。 🐾\n", 2},
    };
    for (const auto& [text, line] : styles) {
        conversion_settings settings;
        settings.style = style(text);
        try {
            static_cast<void>(convert("です。", settings));
            ADD_FAILURE() << text;
        } catch (const bad_style& fault) {
            EXPECT_EQ(fault.line(), line) << text;
            EXPECT_EQ(fault.fault(), style_fault::not_in_shift_jis) << text;
        }
        settings.encoding = text_encoding::utf8;
        EXPECT_NO_THROW(static_cast<void>(convert("です。", settings))) << text;
    }
}

// What Shift_JIS cannot write and never writes is skipped: an old text, a mark and its ending.
TEST(style_in_shift_jis, skips_what_never_stands_in_its_text) {
    conversion_settings settings;
    settings.style = style("strip 🐈\nstrip です\nmark 🐾\nending-for 🐾 🐈\nmark 。\n");
    EXPECT_EQ(convert(test::utf8_to_cp932("雨です。").value(), settings).text,
              test::utf8_to_cp932("雨にゃ。").value());
}

// An ending of the caller's wins over the style's, in front of every mark.
TEST(style_endings, give_way_to_the_callers_ending) {
    conversion_settings settings;
    settings.encoding = text_encoding::utf8;
    settings.style = style("ending でござる\nending-for ？ でござるか\nstrip です\n");
    EXPECT_EQ(convert("雨です。晴れ？", settings).text, "雨でござる。晴れでござるか？");
    EXPECT_EQ(ending_text(settings), "でござる");
    settings.ending = cat_ending::nyan;
    settings.ending_over_style = true;
    EXPECT_EQ(convert("雨です。晴れ？", settings).text, "雨にゃん。晴れにゃん？");
    EXPECT_EQ(ending_text(settings), "にゃん");
    settings.form = kana::katakana;
    settings.ending_over_style = false;
    EXPECT_EQ(convert("雨です。晴れ？", settings).text, "雨デゴザル。晴れデゴザルカ？");
}

std::string prose_utf8() {
    std::ifstream file(std::string(POROPE_TEXT_DIR) + "/prose_utf8.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Bytes that matter to the built-in table in both encodings: its old endings, the marks, their
// first bytes alone, 00, line ends and half-width katakana.
std::string random_bytes(std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "です",   "ます",  "なの",     "そうかしら", "どうかしら",
        "にゃ",   "～",    "〜",       "だべ",       "べ",
        "也",     "。",    "…",        "！",         "」",
        "？",     "\x81",  "\xe3\x80", "\xef\xbc",   std::string(1, '\0'),
        "\n",     "\r\n",  "a",        "ｱ",          "雨",
        "みゃ～", "ニャノ"};
    std::string text;
    for (std::size_t i = random() % 200; i > 0; --i) {
        text += pieces[random() % pieces.size()];
    }
    return text;
}

// The built-in style cat converts as no style does, with every ending and form, in both
// encodings, on prose and on random bytes.
TEST(built_in_cat, converts_as_no_style_does) {
    const auto utf8 = prose_utf8();
    const auto shift_jis = test::iconv_convert("CP932//IGNORE", "UTF-8", utf8).value_or("");
    std::mt19937 random(20270104);
    ASSERT_FALSE(shift_jis.empty());
    std::vector<std::string> texts{utf8, shift_jis};
    for (int i = 0; i < 200; ++i) texts.push_back(random_bytes(random));
    for (const auto encoding : {text_encoding::shift_jis, text_encoding::utf8}) {
        for (int ending = 0; ending <= static_cast<int>(cat_ending::myah); ++ending) {
            for (const auto form : {kana::hiragana, kana::katakana}) {
                conversion_settings plain;
                plain.encoding = encoding;
                plain.ending = static_cast<cat_ending>(ending);
                plain.form = form;
                auto with_cat = plain;
                with_cat.style = style::built_in("cat");
                for (const auto& text : texts) {
                    ASSERT_EQ(convert(text, with_cat).text, convert(text, plain).text)
                        << ending << " " << static_cast<int>(form);
                }
                plain.custom = custom_ending("だワン");
                with_cat.custom = plain.custom;
                ASSERT_EQ(convert(texts[2], with_cat).text, convert(texts[2], plain).text);
            }
        }
    }
}

// The built-in rows with an ending of a mark's own take the converter of a style's rows.
TEST(built_in_cat, with_an_ending_of_one_mark) {
    conversion_settings settings;
    settings.encoding = text_encoding::utf8;
    settings.style = style(style::built_in("cat").text() + "ending-for ？ かにゃ\n");
    EXPECT_EQ(convert("本当なのです。そうかしら？", settings).text, "本当にゃ。そうかかにゃ？");
    settings.encoding = text_encoding::shift_jis;
    EXPECT_EQ(convert(test::utf8_to_cp932("本当なのです。そうかしら？").value(), settings).text,
              test::utf8_to_cp932("本当にゃ。そうかかにゃ？").value());
}

// One style converts in many threads at once, each with its own copy of the settings, and stays
// alive with the settings when the style it was made as is gone.
TEST(style_sharing, across_threads_and_past_the_original) {
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) texts.push_back(prose_utf8() + std::string(i, '\n') + "雨です。");
    conversion_settings settings;
    settings.encoding = text_encoding::utf8;
    {
        const style voice{std::string_view(rows_style)};
        settings.style = voice;
    }
    std::vector<std::string> expected;
    for (const auto& text : texts) expected.push_back(convert(text, settings).text);
    std::vector<std::string> results(texts.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        threads.emplace_back([&, i, copy = settings] {
            for (int round = 0; round < 20; ++round) results[i] = convert(texts[i], copy).text;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(results, expected);
}

INSTANTIATE_TEST_SUITE_P(cases, style_conversion, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace porope
