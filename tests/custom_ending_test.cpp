/*
 * Checks custom endings through the library: which texts are refused, how an accepted one is
 * spelled in each encoding and kana form, and what conversions write with it. One table of endings
 * runs through the conversion of a whole string, the incremental converter and the stream
 * conversion, all held to the same expected sentences. A text that breaks the general rules is
 * refused when the custom_ending is made. A character that only Shift_JIS lacks is refused later,
 * when settings or a call ask for that encoding. Many comparisons are made in hex, so that a
 * failure shows the bytes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "iconv_text.hpp"
#include "porope/porope.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

// Two sentences whose polite endings are stripped, and text after the last mark.
constexpr std::string_view sentences = "本当なのです。\n雨です！\nまた";

std::string converted_sentences(std::string_view ending) {
    return "本当" + std::string(ending) + "。\n雨" + std::string(ending) + "！\nまた";
}

// The katakana form is written out in each row and not computed, so the expectation does not
// depend on the conversion under test.
struct ending_case {
    const char* name;
    std::string text;      // as given, UTF-8
    std::string katakana;  // as written with katakana chosen, UTF-8
};

std::ostream& operator<<(std::ostream& os, const ending_case& c) {
    return os << c.name;
}

// Shift_JIS is what iconv(3) makes of the UTF-8 spelling.
std::string in_encoding(std::string_view utf8, text_encoding encoding) {
    if (encoding == text_encoding::utf8) return std::string(utf8);
    // A row with a character that code page 932 lacks would make value() throw here, so the table
    // below holds only endings that Shift_JIS can write.
    return utf8_to_cp932(utf8).value();
}

class custom_endings : public ::testing::TestWithParam<ending_case> {};

TEST_P(custom_endings, are_written_in_each_encoding_and_form) {
    const auto& c = GetParam();
    for (const auto encoding : {text_encoding::shift_jis, text_encoding::utf8}) {
        for (const auto form : {kana::hiragana, kana::katakana}) {
            SCOPED_TRACE(testing::Message() << "encoding " << static_cast<int>(encoding)
                                            << ", form " << static_cast<int>(form));
            // The built-in ending nyan is given as well and must not show: the custom text takes
            // its place in the result.
            const conversion_settings settings{cat_ending::nyan, form, encoding, c.text};
            const auto ending = form == kana::katakana ? c.katakana : c.text;
            EXPECT_EQ(to_hex(ending_text(settings)), to_hex(in_encoding(ending, encoding)));
            const auto result = convert(in_encoding(sentences, encoding), settings);
            EXPECT_EQ(to_hex(result.text),
                      to_hex(in_encoding(converted_sentences(ending), encoding)));
            EXPECT_EQ(result.end, conversion_end::normal);
        }
    }
}

// The converter keeps what it needs of the settings, which may go before it does.
TEST_P(custom_endings, outlive_the_settings_in_a_converter) {
    const auto& c = GetParam();
    // An optional lets the converter be built inside the block below and used after it.
    std::optional<converter> incremental;
    {
        // These settings and the string in them are destroyed before the first feed, so a
        // converter that only referred to them would read freed memory.
        const conversion_settings settings{cat_ending::nya, kana::hiragana, text_encoding::utf8,
                                           std::string(c.text)};
        incremental.emplace(settings);
    }
    std::string out;
    // Single bytes split each three-byte character over three calls, so the converter has to carry
    // unfinished characters and endings from one feed to the next. finish comes after the last
    // byte, when また still has no mark behind it.
    for (const char byte : sentences) incremental->feed(std::string_view(&byte, 1), out);
    incremental->finish(out);
    EXPECT_EQ(to_hex(out), to_hex(converted_sentences(c.text)));
}

TEST_P(custom_endings, convert_streams) {
    const auto& c = GetParam();
    // Katakana in Shift_JIS, so the expectation is taken from the katakana column.
    const conversion_settings settings{cat_ending::nya, kana::katakana, text_encoding::shift_jis,
                                       c.text};
    std::istringstream in(in_encoding(sentences, text_encoding::shift_jis));
    std::ostringstream out;
    EXPECT_EQ(convert(in, out, settings), conversion_end::normal);
    EXPECT_EQ(to_hex(out.str()),
              to_hex(in_encoding(converted_sentences(c.katakana), text_encoding::shift_jis)));
}

// Only hiragana and its iteration marks change in the katakana column: ゝゞ become ヽヾ, while kanji,
// ASCII, marks and half-width kana stay. The row of sixteen characters is exactly at the limit,
// and the empty one is a valid ending.
INSTANTIATE_TEST_SUITE_P(table, custom_endings,
                         ::testing::Values(ending_case{"kana", "だワン", "ダワン"},
                                           ending_case{"samurai", "でござる", "デゴザル"},
                                           ending_case{"kanji", "殿", "殿"},
                                           ending_case{"ascii", "desu", "desu"},
                                           ending_case{"with_a_mark", "だワン！", "ダワン！"},
                                           ending_case{"wave_dash", "にゃ〜", "ニャ〜"},
                                           ending_case{"fullwidth_tilde", "にゃ～", "ニャ～"},
                                           ending_case{"empty", "", ""},
                                           ending_case{"sixteen_characters",
                                                       "ぺこぺこぺこぺこぺこぺこぺこぺこ",
                                                       "ペコペコペコペコペコペコペコペコ"},
                                           ending_case{"half_width_kana", "ﾆｬ", "ﾆｬ"},
                                           ending_case{"iteration_marks", "ゝゞ", "ヽヾ"},
                                           ending_case{"one_way_mappings", "¥−", "¥−"},
                                           ending_case{"user_defined_area", "\ue000", "\ue000"}));

TEST(custom_ending_spellings, follow_iconv_for_one_way_mappings) {
    const custom_ending ending("〜～¥−\ue000ﾆ");
    // 〜 and ～ both become 81 60, ¥ becomes 5c, − becomes 81 7c, U+E000 becomes f0 40 and the
    // half-width ﾆ the single byte c6. The shared code cannot tell which of the two waves was
    // given, so text() has to keep the original characters.
    EXPECT_EQ(to_hex(ending.written(text_encoding::shift_jis, kana::hiragana)),
              "81 60 81 60 5c 81 7c f0 40 c6");
    EXPECT_EQ(ending.text(), "〜～¥−\ue000ﾆ");
}

// The custom text hides the built-in ending but does not replace it in the settings: after reset()
// the myah chosen at the start is back.
TEST(custom_ending_spellings, take_the_place_of_the_built_in_ending) {
    conversion_settings settings{cat_ending::myah, kana::hiragana, text_encoding::utf8};
    settings.custom = "ぺこ";
    EXPECT_EQ(ending_text(settings), "ぺこ");
    settings.custom.reset();
    EXPECT_EQ(ending_text(settings), "みゃ～");
}

// The piece in said has to occur somewhere in the message, so the rest of the wording may change
// without breaking a row.
struct refused_case {
    const char* name;
    std::string text;
    ending_fault fault;
    const char* said;  // what the message names
};

std::ostream& operator<<(std::ostream& os, const refused_case& c) {
    return os << c.name;
}

class refused_endings : public ::testing::TestWithParam<refused_case> {};

TEST_P(refused_endings, throw_when_made) {
    const auto& c = GetParam();
    try {
        const custom_ending ending(c.text);
        // Reached only if the text was accepted; the message then shows its bytes, since control
        // characters would not be readable.
        FAIL() << "made " << to_hex(ending.text());
    } catch (const bad_ending& e) {
        EXPECT_EQ(e.fault(), c.fault);
        EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
}

// The zero_byte row gives its length of 3, because a plain literal would stop at the zero and
// leave the valid ending "a". U+0085 is well-formed UTF-8 and so has to be refused as a control
// character. Among the rows that are not UTF-8, c0 af is a two-byte form of a one-byte character,
// ed a0 80 would be the surrogate U+D800, and f4 90 80 80 would be U+110000, one past the last
// code point.
INSTANTIATE_TEST_SUITE_P(
    table, refused_endings,
    ::testing::Values(
        refused_case{"seventeen_characters", "ぺこぺこぺこぺこぺこぺこぺこぺこぺ",
                     ending_fault::too_long, "longer than the 16"},
        refused_case{"seventeen_ascii", "abcdefghijklmnopq", ending_fault::too_long, "17"},
        refused_case{"line_feed", "だ\nワン", ending_fault::control, "U+000A"},
        refused_case{"zero_byte", std::string("a\0b", 3), ending_fault::control, "U+0000"},
        refused_case{"delete", "\x7f", ending_fault::control, "U+007F"},
        refused_case{"c1_control", "\u0085", ending_fault::control, "U+0085"},
        refused_case{"stray_byte", "\xff", ending_fault::not_utf8, "UTF-8"},
        refused_case{"cut_short", "\xe3\x81", ending_fault::not_utf8, "UTF-8"},
        refused_case{"shift_jis_bytes", "\x82\xc9\x82\xe1", ending_fault::not_utf8, "UTF-8"},
        refused_case{"overlong", "\xc0\xaf", ending_fault::not_utf8, "UTF-8"},
        refused_case{"surrogate", "\xed\xa0\x80", ending_fault::not_utf8, "UTF-8"},
        refused_case{"past_unicode", "\xf4\x90\x80\x80", ending_fault::not_utf8, "UTF-8"}));

TEST(custom_ending_limits, sixteen_emoji_are_sixteen_characters) {
    // Each of these takes four bytes in UTF-8, so 64 bytes are still within the limit of 16
    // characters.
    const conversion_settings settings{cat_ending::nya, kana::hiragana, text_encoding::utf8,
                                       repeat("🐱", 16)};
    EXPECT_EQ(ending_text(settings), repeat("🐱", 16));
    EXPECT_THROW(custom_ending(repeat("🐱", 17)), bad_ending);
}

// A character Shift_JIS lacks is refused wherever the ending would be written in Shift_JIS,
// before anything is converted.
TEST(custom_ending_encoding, a_character_shift_jis_lacks_is_refused_there_only) {
    // Making the ending succeeds, as no encoding is known yet at this point.
    const custom_ending cat("にゃ🐱");
    EXPECT_TRUE(cat.writable(text_encoding::utf8, kana::hiragana));
    EXPECT_FALSE(cat.writable(text_encoding::shift_jis, kana::katakana));
    const conversion_settings settings{cat_ending::nya, kana::hiragana, text_encoding::shift_jis,
                                       cat};
    try {
        (void)ending_text(settings);
        FAIL();
    } catch (const bad_ending& e) {
        EXPECT_EQ(e.fault(), ending_fault::not_in_encoding);
        EXPECT_NE(std::string(e.what()).find("Shift_JIS cannot write"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("U+1F431"), std::string::npos) << e.what();
    }
    const std::string text = hex("82 c5 82 b7 81 42");
    // Each way into a conversion has to refuse the settings: the whole string, the making of a
    // converter, and the streams.
    EXPECT_THROW((void)convert(text, settings), bad_ending);
    EXPECT_THROW(converter{settings}, bad_ending);
    std::istringstream in(text);
    std::ostringstream out;
    EXPECT_THROW((void)convert(in, out, settings), bad_ending);
    // Nothing written and the input still at its start show that the check comes before the first
    // read, so a caller can try again with the same streams.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(in.tellg(), 0);

    const conversion_settings utf8{cat_ending::nya, kana::hiragana, text_encoding::utf8, cat};
    EXPECT_EQ(convert("雨です。", utf8).text, "雨にゃ🐱。");
}

// Code page 932 has ヴ, ヵ and ヶ but not their hiragana.
TEST(custom_ending_encoding, kana_shift_jis_has_in_katakana_only) {
    // In katakana the three become ヴヵヶ, with the codes 83 94, 83 95 and 83 96. The kana form
    // therefore has to be applied before asking whether Shift_JIS has the character.
    const custom_ending vu("ゔゕゖ");
    EXPECT_FALSE(vu.writable(text_encoding::shift_jis, kana::hiragana));
    EXPECT_TRUE(vu.writable(text_encoding::shift_jis, kana::katakana));
    EXPECT_THROW((void)vu.written(text_encoding::shift_jis, kana::hiragana), bad_ending);
    EXPECT_EQ(to_hex(vu.written(text_encoding::shift_jis, kana::katakana)), "83 94 83 95 83 96");
    EXPECT_EQ(vu.written(text_encoding::utf8, kana::hiragana), "ゔゕゖ");
    EXPECT_EQ(vu.written(text_encoding::utf8, kana::katakana), "ヴヵヶ");
}

TEST(custom_ending_settings, out_of_range_values_throw) {
    const custom_ending ending("ぺこ");
    // A cast can give an enum a value that none of its names has, so 7 and 0 stand for settings
    // that come from unchecked numbers. They throw out_of_range and are not taken for some
    // default.
    EXPECT_THROW((void)ending.writable(static_cast<text_encoding>(7), kana::hiragana),
                 std::out_of_range);
    EXPECT_THROW((void)ending.written(text_encoding::utf8, static_cast<kana>(0)),
                 std::out_of_range);
}

// A view into settings about to be destroyed would dangle, so it is refused; a built-in
// ending's text is the library's and may be had from any settings.
TEST(custom_ending_settings, temporary_settings_give_only_built_in_endings) {
    EXPECT_THROW((void)ending_text(conversion_settings{cat_ending::nya, kana::hiragana,
                                                       text_encoding::utf8, "ぺこ"}),
                 std::logic_error);
    EXPECT_EQ(
        ending_text(conversion_settings{cat_ending::nyan, kana::hiragana, text_encoding::utf8}),
        "にゃん");
}

}  // namespace
}  // namespace porope::test
