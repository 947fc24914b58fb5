// The voices that come with porope, each on sentences a speaker of it would say: every input
// must come out as that speaker would accept it, in UTF-8 and in Shift_JIS alike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "iconv_text.hpp"
#include "porope/porope.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

struct sentence {
    std::string_view input;     // UTF-8
    std::string_view expected;  // UTF-8
};

struct voice {
    const char* id;
    std::string_view name;  // its name line
    std::vector<sentence> sentences;
};

std::ostream& operator<<(std::ostream& os, const voice& v) {
    return os << v.id;
}

conversion_settings settings_for(const char* id, text_encoding encoding) {
    conversion_settings settings;
    settings.encoding = encoding;
    settings.style = style::built_in(id);
    return settings;
}

class voices : public ::testing::TestWithParam<voice> {};

TEST_P(voices, carry_their_name) {
    const auto& v = GetParam();
    EXPECT_EQ(style::built_in(v.id).name(), v.name);
    bool listed = false;
    for (const auto& [id, name] : style::built_in_styles()) listed = listed || id == v.id;
    EXPECT_TRUE(listed);
}

TEST_P(voices, can_be_used_in_each_encoding_and_form) {
    const auto voice_style = style::built_in(GetParam().id);
    for (const auto encoding : {text_encoding::shift_jis, text_encoding::utf8}) {
        for (const auto form : {kana::hiragana, kana::katakana}) {
            const auto fault = voice_style.unusable(encoding, form);
            EXPECT_FALSE(fault) << "line " << fault->line() << ": " << fault->reason();
        }
    }
}

TEST_P(voices, speak_each_sentence_in_utf8) {
    const auto& v = GetParam();
    const auto settings = settings_for(v.id, text_encoding::utf8);
    for (const auto& [input, expected] : v.sentences) {
        const auto result = convert(input, settings);
        EXPECT_EQ(result.text, expected) << "input: " << input;
        EXPECT_EQ(result.end, conversion_end::normal) << "input: " << input;
    }
}

// Shift_JIS text is what iconv(3) makes of the UTF-8 sentences, and so is the result.
TEST_P(voices, speak_each_sentence_in_shift_jis) {
    const auto& v = GetParam();
    const auto settings = settings_for(v.id, text_encoding::shift_jis);
    for (const auto& [input, expected] : v.sentences) {
        const auto result = convert(utf8_to_cp932(input).value(), settings);
        EXPECT_EQ(to_hex(result.text), to_hex(utf8_to_cp932(expected).value()))
            << "input: " << input;
        EXPECT_EQ(result.end, conversion_end::normal) << "input: " << input;
    }
}

// Converting a voice's own output again changes nothing: its rows keep what they wrote.
TEST_P(voices, keep_what_they_wrote) {
    const auto& v = GetParam();
    const auto settings = settings_for(v.id, text_encoding::utf8);
    for (const auto& [input, expected] : v.sentences) {
        EXPECT_EQ(convert(expected, settings).text, expected) << "input: " << input;
    }
}

// Each table covers the voice's main rows, a chain of strips (〜 standing for ～ among them),
// a final row, a question, a sentence quoted to its 」 and a trailing …
const voice samurai{
    "samurai",
    "侍",
    {
        {"そうです。", "そうでござる。"},
        {"これは猫だ。", "これは猫でござる。"},
        {"吾輩は猫である。", "吾輩は猫でござる。"},
        // だ is kept whole, so 静か is never taken for a question's か.
        {"静かだ。", "静かでござる。"},
        {"今朝は雨でした。", "今朝は雨でござった。"},
        {"明日は晴れるでしょう。", "明日は晴れるでござろう。"},
        {"駅まで歩きます。", "駅まで歩きまする。"},
        {"電車に乗りました。", "電車に乗り申した。"},
        {"何も知りません。", "何も知りませぬ。"},
        {"何も知りませんでした。", "何も知りませなんだ。"},
        {"申し訳ございません。", "申し訳ござらぬ。"},
        {"それは本ではない。", "それは本ではござらぬ。"},
        {"いいじゃないか。", "いいではござらぬか。"},
        {"ごめんなさい。", "申し訳ござらぬ。"},
        {"本当に？", "本当に？"},
        {"とてもおいしかったですよね〜！", "とてもおいしかったでござる！"},
        {"はい。そうですね。", "はっ。そうでござる。"},
        {"本当ですか？", "本当でござるか？"},
        {"明日は晴れるでしょうか？", "明日は晴れるでござろうか？"},
        {"大丈夫？", "大丈夫でござるか？"},
        {"行くの？", "行くのでござるか？"},
        {"そうか。", "そうでござるか。"},
        {"楽しいかな。", "楽しいかのう。"},
        {"家にいたいなあ。", "家にいたいのう。"},
        {"雨が降る。", "雨が降るでござる。"},
        {"待ってください。", "待ってくだされ。"},
        {"ありがとうございます。", "かたじけのうござる。"},
        {"一緒に行こう！", "一緒に行こうぞ！"},
        {"「そうです」と言った。", "「そうでござる」と言ったでござる。"},
        {"さすがに疲れましたね…", "さすがに疲れ申した…"},
        // Nothing goes in front of …, and な, っ are kept: 行くな must not turn into 行く.
        {"えっと…", "えっと…"},
        {"行くな！", "行くな！"},
        {"あっ！", "あっ！"},
    }};

const voice ojousama{
    "ojousama",
    "お嬢様",
    {
        {"そうです。", "そうですわ。"},
        {"これは猫だ。", "これは猫ですわ。"},
        {"吾輩は猫である。", "吾輩は猫ですわ。"},
        {"駅まで歩きます。", "駅まで歩きますわ。"},
        {"何も知りません。", "何も知りませんわ。"},
        {"今朝は雨でした。", "今朝は雨でしたわ。"},
        {"電車に乗りました。", "電車に乗りましたわ。"},
        {"昨日は雨だった。", "昨日は雨でしたわ。"},
        {"そうですね。", "そうですわね。"},
        {"いい天気ですよね！", "いい天気ですわよね！"},
        {"とてもおいしかったですよ〜。", "とてもおいしかったですわよ。"},
        {"静かだよね。", "静かですわよね。"},
        {"本当ですか？", "本当ですの？"},
        {"本当？", "本当ですの？"},
        {"行きませんか？", "行きませんこと？"},
        {"どこへ行くのですか？", "どこへ行くの？"},
        {"ごめんなさい。", "ごめんあそばせ。"},
        {"嘘でしょ！？", "嘘でしょう！？"},
        // A verb or an adjective takes の, which a statement and a question both allow.
        {"行く？", "行くの？"},
        {"雨が降る。", "雨が降るの。"},
        {"何も知らない。", "何も知らないの。"},
        {"楽しいかな。", "楽しいかしら。"},
        {"そうかしら。", "そうかしら。"},
        {"明日は晴れるでしょう。", "明日は晴れるでしょう。"},
        {"それは違う。", "それは違いますわ。"},
        {"待ってください。", "待ってくださいませ。"},
        {"おはよう！", "ごきげんよう！"},
        {"「そうです」と言った。", "「そうですわ」と言ったの。"},
        {"さすがに疲れましたね…", "さすがに疲れましたわ…"},
        {"えっと…", "えっと…"},
        {"行くな！", "行くな！"},
    }};

const voice kansai{"kansai",
                   "関西弁",
                   {
                       {"そうです。", "そうや。"},
                       {"これは猫だ。", "これは猫や。"},
                       {"今朝は雨でした。", "今朝は雨やった。"},
                       {"星が見えたのでした。", "星が見えたんやった。"},
                       {"きっと会えるはずですわ。", "きっと会えるはずやわ。"},
                       {"明日は晴れるでしょう？", "明日は晴れるやろ？"},
                       {"何も知らない。", "何も知らへん。"},
                       {"誰も行かない。", "誰も行かへん。"},
                       {"何もしない！", "何もせえへん！"},
                       {"そんなことはできない。", "そんなことはできへん。"},
                       {"何も知りません。", "何も知りまへん。"},
                       // Only a verb's ない becomes へん; that of お金がない stays.
                       {"お金がない。", "お金がないんや。"},
                       {"雨が降る。", "雨が降るんや。"},
                       {"行くのです。", "行くんや。"},
                       {"雨だよ。", "雨やで。"},
                       {"すごい！", "すごいんやで！"},
                       {"そうですね。", "そうやな。"},
                       {"そうですよね！", "そうやんな！"},
                       {"とてもおいしかったですよ〜。", "とてもおいしかったんやで。"},
                       {"行く？", "行くんか？"},
                       {"本当？", "ほんまか？"},
                       {"本当ですか？", "本当か？"},
                       {"行きますか？", "行きまっか？"},
                       {"これは何？", "これは何や？"},
                       {"いいじゃん！", "いいやん！"},
                       {"すみません。", "すんまへん。"},
                       {"いいね！", "ええな！"},
                       {"それは違う。", "それはちゃう。"},
                       {"ありがとう！", "おおきに！"},
                       {"待ってください。", "待ってや。"},
                       {"一緒に行こう。", "一緒に行こうや。"},
                       {"「そうです」と言った。", "「そうや」と言ったんや。"},
                       {"疲れた…", "疲れたん…"},
                       {"えっと…", "えっと…"},
                       {"行くな！", "行くな！"},
                   }};

// chat has no ending of its own: the one in force (にゃ here) goes at each line end too.
const voice chat{"chat",
                 "チャット",
                 {
                     {"今日は雨だよね\n", "今日は雨だにゃ\n"},
                     {"そうなのです\r\n", "そうにゃ\r\n"},
                     {"おやすみ", "おやすみにゃ"},
                     {"はい\n\n  \nまた明日\n", "はいにゃ\n\n  \nまた明日にゃ\n"},
                     {"\n\n", "\n\n"},
                     {"本当なのです。\r\nですよね\r\n", "本当にゃ。\r\nにゃ\r\n"},
                     {"はい。  \n", "はいにゃ。  \n"},
                     {"明日は晴れるかな？\n", "明日は晴れるかにゃ？\n"},
                     {"だよねー\n", "だにゃ\n"},
                     {"そうっす\n", "そうにゃ\n"},
                     {"おはよー\n", "おはよーにゃ\n"},
                     {"楽しかったね〜\n", "楽しかったにゃ\n"},
                     {"そうかしら\n", "そうかにゃ\n"},
                     {"あれ…\n", "あれにゃ…\n"},
                     {"「そうです」って言った\n", "「そうにゃ」って言ったにゃ\n"},
                     {"a\nな\n", "a\nにゃ\n"},
                 }};

INSTANTIATE_TEST_SUITE_P(built_in, voices, ::testing::Values(samurai, ojousama, kansai, chat),
                         [](const auto& info) { return std::string(info.param.id); });

// -k writes a voice's ending in katakana and leaves what its rows write as they wrote it.
TEST(voice_forms, katakana_changes_the_ending_only) {
    auto settings = settings_for("samurai", text_encoding::utf8);
    settings.form = kana::katakana;
    EXPECT_EQ(convert("雨が降る。何も知りません。", settings).text,
              "雨が降るデゴザル。何も知りませぬ。");
}

TEST(voice_forms, chat_takes_the_ending_in_force) {
    auto settings = settings_for("chat", text_encoding::utf8);
    settings.ending = cat_ending::nyan;
    EXPECT_EQ(convert("今日は雨だよね\nそうです。", settings).text,
              "今日は雨だにゃん\nそうにゃん。");
}

// The examples of porope-style(5), converted as the page says.
TEST(manual_styles, convert_as_the_page_shows) {
    conversion_settings settings;
    settings.encoding = text_encoding::utf8;
    settings.style = style(
        "# お嬢様の口調\nname お嬢様\nending ですわ\nending-for ？ ですの\n"
        "final ます ますわ\nfinal ません ませんわ\nstrip ね\nstrip です\nstrip だ\n");
    EXPECT_EQ(
        convert("本当なのです。\n雨が降りますね。\n静かだね？\n何も知りません…\nそうですね！\n",
                settings)
            .text,
        "本当なのですわ。\n雨が降りますわ。\n静かですの？\n何も知りませんわ…\nそうですわ！\n");
    settings.style = style("line-end\nmark ！\nmark ？\nstrip よね\nstrip ね\n");
    settings.ending = cat_ending::nyan;
    EXPECT_EQ(convert("今日は雨だよね\n\n明日は？\n", settings).text,
              "今日は雨だにゃん\n\n明日はにゃん？\n");
}

}  // namespace
}  // namespace porope::test
