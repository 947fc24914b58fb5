// The converter with random styles against the plain model: random rows, marks, line ends and
// endings, on random texts of their pieces, whole and in random blocks, in both encodings.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "converter/style/style_definition.hpp"
#include "iconv_text.hpp"
#include "porope/porope.hpp"
#include "style_model.hpp"

namespace porope::test {
namespace {

// from must not be empty, since size() - 1 would wrap round.
template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// Both tildes, a one-byte letter and a half-width katakana are here for the cases where the forms
// match each other or the counted length differs from the bytes.
const std::vector<std::string> row_pieces = {"です", "ます",   "ね", "よ", "な", "の", "か",
                                             "だ",   "ござる", "ん", "～", "〜", "a",  "ｱ"};
const std::vector<std::string> mark_choices = {"。", "？", "!", "！", "」", "…", "☆"};
const std::vector<std::string> endings = {"にゃ", "でござる", "ですわ", "ｯ"};

std::string pieces(std::mt19937& random, std::size_t least, std::size_t most) {
    std::string text;
    const auto count = std::uniform_int_distribution<std::size_t>(least, most)(random);
    for (std::size_t i = 0; i < count; ++i) text += pick(random, row_pieces);
    return text;
}

std::string random_style(std::mt19937& random) {
    std::string text;
    std::vector<std::string> marks;
    if (random() % 2 == 0) {
        // Picks may repeat, and a repeated mark makes a style that the parser refuses; the test
        // passes over it.
        for (std::size_t i = random() % 3 + 1; i > 0; --i)
            marks.push_back(pick(random, mark_choices));
        for (const auto& mark : marks) text += "mark " + mark + "\n";
    }
    const bool line_end = random() % 2 == 0;
    if (line_end) text += "line-end\n";
    if (random() % 3 != 0) text += "ending " + pick(random, endings) + "\n";
    if (random() % 2 == 0) {
        // Without marks of its own a style has the five default ones, ？ among them, unless
        // line-end stands alone.
        const auto mark = line_end && random() % 2 == 0 ? std::string("line-end")
                          : marks.empty()               ? std::string("？")
                                                        : marks[0];
        text += "ending-for " + mark + " " + pick(random, endings) + "\n";
    }
    // Now and then more rows than one word of a row mask holds, or than all its words hold, so
    // that its bits stand for groups.
    const auto kind = random() % 16;
    // One style in sixteen has 64 to 213 rows, one in sixteen 256 to 455, and the rest 0 to 8.
    const std::size_t row_count = kind == 0   ? 64 + random() % 150
                                  : kind == 1 ? 256 + random() % 200
                                              : random() % 9;
    for (std::size_t rows = row_count; rows > 0; --rows) {
        switch (random() % 3) {
            case 0: text += "strip " + pieces(random, 1, 2) + "\n"; break;
            case 1:
                text += "replace " + pieces(random, 1, 3) + " " + pieces(random, 1, 2) + "\n";
                break;
            default:
                text += "final ";
                text += pieces(random, 1, 2);
                if (random() % 2 == 0) {
                    text += ' ';
                    text += pieces(random, 1, 2);
                }
                text += '\n';
        }
    }
    return text;
}

std::string random_text(std::mt19937& random) {
    // A lone \r is no line end and must stay text; the blanks make blank lines, and the zero byte
    // is one that the conversion drops.
    static const std::vector<std::string> text_pieces = {
        "です", "ます",   "ね", "よ", "な", "の", "か",
        "だ",   "ござる", "～", "〜", "a",  "ｱ",  "雨",
        "。",   "？",     "!",  "！", "」", "…",  "☆",
        "\n",   "\r\n",   "\r", " ",  "　", "\t", std::string(1, '\0')};
    std::string text;
    for (std::size_t i = random() % 60; i > 0; --i) text += pick(random, text_pieces);
    return text;
}

// The converter's output for input in random blocks.
std::string converted_in_blocks(std::mt19937& random, std::string_view input,
                                const conversion_settings& settings) {
    porope::converter incremental(settings);
    std::string output;
    while (!input.empty()) {
        // Blocks of 0 to 7 bytes cut characters, marks and \r\n in two. An empty block takes
        // nothing from the input, and the loop just draws again.
        const auto size = std::min<std::size_t>(input.size(), random() % 8);
        incremental.feed(input.substr(0, size), output);
        input.remove_prefix(size);
    }
    incremental.finish(output);
    return output;
}

TEST(style_model, random_styles_convert_as_the_model_does) {
    // A fixed seed, so that a failure comes back on the next run.
    std::mt19937 random(20270104);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto text = random_style(random);
        std::optional<style_definition> definition;
        try {
            // The parsed definition goes to the model, and the same text, made into a style below,
            // to the converter.
            definition = parse_style(text);
        } catch (const bad_style&) {
            continue;  // an old text that holds a mark, or a mark twice
        }
        conversion_settings settings;
        settings.style = style(text);
        settings.form = random() % 2 ? kana::katakana : kana::hiragana;
        settings.ending_over_style = random() % 4 == 0;
        settings.ending = cat_ending::nyan;
        // Drawn once for both encodings, so they convert the same text.
        const auto input = random_text(random);
        for (const bool shift_jis : {false, true}) {
            settings.encoding = shift_jis ? text_encoding::shift_jis : text_encoding::utf8;
            // The model requires a usable style: it would throw on an ending or new text that
            // Shift_JIS cannot write.
            if (settings.style->unusable(settings.encoding, settings.form,
                                         settings.ending_over_style)) {
                continue;
            }
            const auto bytes = shift_jis ? utf8_to_cp932(input) : std::optional<std::string>(input);
            if (!bytes) continue;  // 〜 has no code page 932 form of its own in iconv
            const auto ending = ending_text(settings);
            // The default ending is passed only where the model reads it: when it wins over the
            // style's, or when the style has no general ending. Otherwise it is empty, and if the
            // model used it by mistake the outputs would differ. The normal flag needs no check,
            // since at most 59 pieces of up to 9 bytes stay far below the read limit.
            const auto expected = convert_with_style_model(
                *definition, *bytes, shift_jis, settings.form == kana::katakana,
                settings.ending_over_style || !definition->ending ? ending : std::string_view{},
                settings.ending_over_style);
            const auto whole = convert(*bytes, settings);
            ASSERT_EQ(whole.text, expected.output) << text << "\n---\n"
                                                   << input << "\n"
                                                   << shift_jis;
            ASSERT_EQ(converted_in_blocks(random, *bytes, settings), expected.output) << text;
            ++compared;
        }
    }
    // Refused and unusable styles are skipped without a word, so this keeps the test from passing
    // with hardly anything compared. At most 6000 comparisons are possible, two a round.
    EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace porope::test
