/*
 * Checks the library's conversion in its forms: one call on a string, on streams or into the
 * caller's memory, and a converter fed block by block. Expected results are written out by hand,
 * come from test::convert and current_ending, which stand for the command, or from a one-call
 * conversion of the same text. A converter takes feed calls and then one finish; text after the
 * last mark waits inside it until then. The failure tests use small stream buffers and memories
 * that break at a chosen point, and check the reported end and the text handed out before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "memory_streams.hpp"
#include "porope/porope.hpp"
#include "test_bytes.hpp"

namespace porope::test {
namespace {

// Sentences that give every ending and form something to do, with short segments, a line
// end inside the stripped chain, a dropped 00 byte and text after the last mark.
const std::string mixed_text =
    hex("96 7b 93 96 82 c8 82 cc 82 c5 82 b7 81 42 0d 0a"  // 本当なのです。 CR LF
        "82 bb 82 a4 82 a9 82 b5 82 e7 81 48 0a"           // そうかしら？
        "61 81 42 82 c8 82 a0 0a 82 c5 00 82 b7 81 49"     // a。なあ LF で 00 す！
        "81 75 82 bb 82 a4 82 c5 82 b7 81 76 81 63 81 63"  // 「そうです」……
        "82 c5 82 b7 82 e6 82 cb");                        // ですよね, no mark

// One text with the bytes it must turn into. Cases without settings run with the defaults, にゃ in
// hiragana and Shift_JIS: in default_nya, 82 c5 82 b7 (です) becomes 82 c9 82 e1 (にゃ).
struct api_case {
    const char* name;
    std::string input;
    std::string expected;
    conversion_settings settings{};
};

std::ostream& operator<<(std::ostream& os, const api_case& c) {
    return os << c.name;
}

// Holds no state of its own; it lets each case run through both the string and the stream test.
class library_examples : public ::testing::TestWithParam<api_case> {};

TEST_P(library_examples, converts_a_string) {
    const auto& c = GetParam();
    const auto result = porope::convert(c.input, c.settings);
    EXPECT_EQ(to_hex(result.text), to_hex(c.expected));
    EXPECT_EQ(result.end, conversion_end::normal);
}

TEST_P(library_examples, converts_a_stream) {
    const auto& c = GetParam();
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(porope::convert(in, out, c.settings), conversion_end::normal);
    EXPECT_EQ(to_hex(out.str()), to_hex(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    examples, library_examples,
    ::testing::Values(api_case{"default_nya", hex("89 4a 82 c5 82 b7 81 42 0a"),
                               hex("89 4a 82 c9 82 e1 81 42 0a")},
                      api_case{"katakana_nyan",
                               hex("82 c5 82 b7 81 42"),
                               hex("83 6a 83 83 83 93 81 42"),
                               {cat_ending::nyan, kana::katakana}},
                      api_case{"hiragana_myah",
                               hex("82 c5 82 b7 81 42"),
                               hex("82 dd 82 e1 81 60 81 42"),
                               {cat_ending::myah, kana::hiragana}},
                      api_case{"short_segment_and_trailing_text", hex("61 81 42 82 c5 82 b7"),
                               hex("61 81 42 82 c5 82 b7")},
                      api_case{"zero_byte_dropped", hex("82 c5 00 82 b7 81 42"),
                               hex("82 c9 82 e1 81 42")},
                      api_case{"empty", "", ""}));

// The library must pick the same ending as the command for each option, in each form.
TEST(library_settings, match_the_commands_endings) {
    // The casts tie the library's enumerators to the command's option numbers, endings 0 to 7 and
    // forms 1 to 2. The numbers just outside, 8 and 0, must throw, as out_of_range_values_throw
    // checks.
    for (int choice = 0; choice < 8; ++choice) {
        for (int form = 1; form <= 2; ++form) {
            const conversion_settings settings{static_cast<cat_ending>(choice),
                                               static_cast<kana>(form)};
            SCOPED_TRACE(testing::Message() << "choice " << choice << ", form " << form);
            EXPECT_EQ(ending_text(settings), current_ending(choice, form));
            EXPECT_EQ(to_hex(porope::convert(mixed_text, settings).text),
                      to_hex(test::convert(mixed_text, choice, form).output));
        }
    }
}

// UTF-8 text converts as the command's -u does, with the ending in UTF-8.
TEST(library_settings, utf8_text_converts_as_the_command_does) {
    const std::string text = "テスト😀です。そうかしら？みゃ〜！a。";
    for (int choice = 0; choice < 8; ++choice) {
        for (int form = 1; form <= 2; ++form) {
            const conversion_settings settings{static_cast<cat_ending>(choice),
                                               static_cast<kana>(form), text_encoding::utf8};
            SCOPED_TRACE(testing::Message() << "choice " << choice << ", form " << form);
            EXPECT_EQ(ending_text(settings), current_ending(text_encoding::utf8, choice, form));
            EXPECT_EQ(to_hex(porope::convert(text, settings).text),
                      to_hex(test::convert(text_encoding::utf8, text, choice, form).output));
        }
    }
    // Written out by hand, so that an error shared by library and helper is seen too. です gives way
    // to にゃん, そうかしら keeps そうか, みゃ〜 is replaced whole, and a。 stays, since one narrow letter is too
    // short a segment.
    const conversion_settings nyan{cat_ending::nyan, kana::hiragana, text_encoding::utf8};
    EXPECT_EQ(porope::convert(text, nyan).text, "テスト😀にゃん。そうかにゃん？にゃん！a。");
    // The text ends with a mark, so no segment runs across a joint and the expected output is the
    // converted copy repeated. 20000 copies of 56 bytes make 1,120,000 bytes.
    std::istringstream in(repeat(text, 20000));
    std::ostringstream out;
    ASSERT_EQ(porope::convert(in, out, nyan), conversion_end::normal);
    EXPECT_TRUE(out.str() == repeat(porope::convert(text, nyan).text, 20000));
}

TEST(library_settings, out_of_range_values_throw) {
    // The text is empty, yet the settings must be refused: they are checked even when there is
    // nothing to convert.
    EXPECT_THROW(porope::convert("", {static_cast<cat_ending>(8), kana::hiragana}),
                 std::out_of_range);
    EXPECT_THROW(ending_text({cat_ending::nya, static_cast<kana>(0)}), std::out_of_range);
    EXPECT_THROW(
        porope::convert("", {cat_ending::nya, kana::hiragana, static_cast<text_encoding>(2)}),
        std::out_of_range);
}

// mixed_text ends without a mark, so the ですよね of one copy runs on into the 本当なのです。 of the next.
// The expected text is therefore the conversion of the whole string, not one result repeated.
TEST(library_streams, long_input_crosses_blocks_like_a_string) {
    const std::string text = repeat(mixed_text, 20000);  // several MB, many read blocks
    std::istringstream in(text);
    std::ostringstream out;
    ASSERT_EQ(porope::convert(in, out), conversion_end::normal);
    EXPECT_TRUE(out.str() == porope::convert(text).text);
    EXPECT_TRUE(out.str() == test::convert(text).output);
}

// です。 is finished and comes out as にゃ。, while none of the read_limit + 1 letters behind it is
// returned, not even those within the limit.
TEST(library_limit, overlong_segment_keeps_what_came_before) {
    const std::string input = hex("82 c5 82 b7 81 42") + repeat("a", read_limit + 1);
    const auto result = porope::convert(input);
    EXPECT_EQ(result.end, conversion_end::segment_too_long);
    EXPECT_EQ(to_hex(result.text), to_hex(hex("82 c9 82 e1 81 42")));

    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(porope::convert(in, out), conversion_end::segment_too_long);
    EXPECT_EQ(to_hex(out.str()), to_hex(result.text));
}

TEST(library_limit, longest_text_without_a_mark_passes) {
    const std::string input = repeat("a", read_limit);
    const auto result = porope::convert(input);
    EXPECT_EQ(result.end, conversion_end::normal);
    EXPECT_TRUE(result.text == input);
}

// Hands out its text, then fails the way a broken device does.
class failing_input : public std::streambuf {
  public:
    // The read pointers go into text_, so it must be filled before setg runs and must not change
    // or move afterwards.
    explicit failing_input(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    // Called once the characters set up in the constructor are used up, so the error follows the
    // whole text. convert must turn the exception into read_failed and not let it out.
    int_type underflow() override { throw std::runtime_error("device error"); }

  private:
    std::string text_;
};

// The input is です。で. The finished segment is converted and the unfinished 82 c5 is passed on as it
// was read, unlike a segment that is too long, which is held back.
TEST(library_streams, read_error_is_an_abnormal_end_after_what_was_read) {
    failing_input buffer(hex("82 c5 82 b7 81 42 82 c5"));
    std::istream in(&buffer);
    std::ostringstream out;
    EXPECT_EQ(porope::convert(in, out), conversion_end::read_failed);
    EXPECT_EQ(to_hex(out.str()), to_hex(hex("82 c9 82 e1 81 42 82 c5")));
}

// The stream has its failbit set before the first read; convert must not take that for an empty
// input, which ends as normal.
TEST(library_streams, input_that_failed_to_open_is_a_read_failure) {
    std::ifstream in("/nonexistent/porope-input");
    std::ostringstream out;
    EXPECT_EQ(porope::convert(in, out), conversion_end::read_failed);
    EXPECT_EQ(out.str(), "");
}

// Takes capacity bytes; after that, or when flushed with fail_sync, it fails.
class limited_output : public std::streambuf {
  public:
    limited_output(std::size_t capacity, bool fail_sync)
        : capacity_(capacity), fail_sync_(fail_sync) {}
    std::string text;

  protected:
    // A count below size is how a stream buffer reports a failed write; ostream::write then sets
    // badbit. With capacity 3, a first block of 50 bytes leaves 3 in text and returns 3. text
    // grows by no more than the room left, so the subtraction cannot wrap.
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        const auto taken = std::min(static_cast<std::size_t>(size), capacity_ - text.size());
        text.append(data, taken);
        return static_cast<std::streamsize>(taken);
    }
    // No put area is set up, so a single character put by sputc ends here and is refused even
    // while there is room; output has to come in blocks.
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return fail_sync_ ? -1 : 0; }

  private:
    std::size_t capacity_;
    bool fail_sync_;
};

// full_device breaks inside the output, after 3 bytes. failing_flush has room for the whole result
// of the 68-byte text, so the error appears only when sync returns -1; convert has to flush and
// look at the outcome before it reports its end.
TEST(library_streams, write_errors_are_abnormal_ends) {
    const struct {
        const char* name;
        std::size_t capacity;
        bool fail_sync;
    } cases[] = {{"full_device", 3, false}, {"failing_flush", 1000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        limited_output buffer(c.capacity, c.fail_sync);
        std::ostream out(&buffer);
        std::istringstream in(mixed_text);
        EXPECT_EQ(porope::convert(in, out), conversion_end::write_failed);
    }
}

TEST(library_streams, output_that_already_failed_is_a_write_failure) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::istringstream in(hex("82 c5 82 b7 81 42"));
    EXPECT_EQ(porope::convert(in, out), conversion_end::write_failed);
}

// Binary mode leaves the line ends as they are on disk. A file that cannot be opened gives an
// empty string, which the split test catches with its ASSERT_FALSE.
std::string prose_utf8() {
    std::ifstream file(std::string(POROPE_TEXT_DIR) + "/prose_utf8.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const conversion_settings utf8_nyan{cat_ending::nyan, kana::hiragana, text_encoding::utf8};

// Texts whose conversion must not depend on how they are handed over: long runs of short
// segments, 00 bytes (a mark may be cut by one), UTF-8 marks and emoji in pieces.
struct split_case {
    const char* name;
    std::string text;
    conversion_settings settings;
};

std::vector<split_case> split_cases() {
    // The literal with 00 bytes needs its length, or the string would stop at the first 00: です 6,
    // the mark cut by a 00 4, the emoji 4, ね 3, 00 1, 。 3 and ff 1 make 22. A change to the
    // literal must change the number too.
    return {
        {"shift_jis", repeat(mixed_text, 2000), {}},
        {"shift_jis_katakana_myah", repeat(mixed_text, 500), {cat_ending::myah, kana::katakana}},
        {"utf8_prose", prose_utf8(), utf8_nyan},
        {"utf8_zeros_and_emoji", repeat(std::string("です\xe3\x80\x00\x82😀ね\x00。\xff", 22), 3000),
         utf8_nyan}};
}

// Splits text at random: mostly small blocks, some large ones.
std::vector<std::string_view> random_blocks(std::string_view text, std::mt19937& random) {
    std::vector<std::string_view> blocks;
    std::uniform_int_distribution<int> kind(0, 3);
    while (!text.empty()) {
        // One draw in four on average allows up to 200000 bytes, the others up to 40, which cuts
        // characters and marks apart. Both ranges start at 0, so empty blocks can turn up as well.
        const std::size_t most = kind(random) == 0 ? 200000 : 40;
        // Capped at what is left, because remove_prefix beyond the end of a view is undefined.
        const std::size_t size =
            std::min(text.size(), std::uniform_int_distribution<std::size_t>(0, most)(random));
        blocks.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return blocks;
}

TEST(library_converter, any_split_gives_what_one_call_gives) {
    std::mt19937 random(17);
    for (const auto& c : split_cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.empty());
        const auto whole = porope::convert(c.text, c.settings);
        ASSERT_EQ(whole.end, conversion_end::normal);
        for (int round = 0; round < 4; ++round) {
            // Each round needs a new converter, since finish ends one for good.
            porope::converter converter(c.settings);
            std::string out;
            for (const auto block : random_blocks(c.text, random)) {
                ASSERT_EQ(converter.feed(block, out), conversion_end::normal);
            }
            ASSERT_EQ(converter.finish(out), conversion_end::normal);
            ASSERT_EQ(out.size(), whole.text.size());
            EXPECT_TRUE(out == whole.text);
        }
    }
}

// Only the unfinished segment waits: each call hands back the text up to its last mark.
TEST(library_converter, each_call_hands_back_all_it_can) {
    // です。で gives にゃ。 and keeps で. The next four blocks, up to e3 80, only add to the waiting
    // segment. 82 completes the mark, so ですよ。 goes out as にゃ。, and ね waits until finish hands it
    // over unchanged.
    const struct {
        std::string block;
        std::string output;
    } steps[] = {{"です。で", "にゃ。"},       {"す", ""},       {"よ", ""},
                 {std::string("\x00", 1), ""}, {"\xe3\x80", ""},  // the first two bytes of 。
                 {"\x82ね", "にゃ。"},         {"", ""}};
    porope::converter converter({cat_ending::nya, kana::hiragana, text_encoding::utf8});
    for (const auto& step : steps) {
        // Text already in out must survive, as feed appends to it.
        std::string out = "before";
        EXPECT_EQ(converter.feed(step.block, out), conversion_end::normal);
        EXPECT_EQ(out, "before" + step.output);
    }
    std::string out;
    EXPECT_EQ(converter.finish(out), conversion_end::normal);
    EXPECT_EQ(out, "ね");
    EXPECT_THROW(converter.finish(out), std::logic_error);
    EXPECT_THROW(converter.feed("a", out), std::logic_error);

    // A converter that was moved from is unusable: feed throws the same std::logic_error as after
    // finish.
    porope::converter moved_from;
    const porope::converter taker(std::move(moved_from));
    EXPECT_THROW(moved_from.feed("a", out), std::logic_error);  // NOLINT(bugprone-use-after-move)
}

TEST(library_converter, a_too_long_segment_stops_it_after_what_came_before) {
    porope::converter converter;
    std::string out;
    EXPECT_EQ(converter.feed(hex("82 c5 82 b7 81 42"), out), conversion_end::normal);
    EXPECT_EQ(converter.feed(repeat("a", read_limit), out), conversion_end::normal);
    // The limit counts across calls: read_limit letters already wait, and this one is too many.
    // The converter then stays stopped; neither a mark nor finish brings out the waiting letters,
    // and both report the same end again.
    EXPECT_EQ(converter.feed("a", out), conversion_end::segment_too_long);
    EXPECT_EQ(to_hex(out), to_hex(hex("82 c9 82 e1 81 42")));
    EXPECT_EQ(converter.feed(hex("81 42"), out), conversion_end::segment_too_long);
    EXPECT_EQ(converter.finish(out), conversion_end::segment_too_long);
    EXPECT_EQ(to_hex(out), to_hex(hex("82 c9 82 e1 81 42")));
}

// In UTF-8 a segment holds up to three bytes for each byte the limit counts: the call whose
// text takes it past the limit reports it, however the text is cut.
TEST(library_converter, the_call_that_passes_the_limit_reports_it) {
    // The count differs from the length in UTF-8: な has 3 bytes and counts 2, ｱ has 3 and counts
    // 1, the emoji has 4 and counts 2.
    const struct {
        const char* name;
        std::string character;  // what the long segment is made of
        std::size_t count;      // the bytes one of them counts
    } cases[] = {{"ascii", "a", 1}, {"kana", "な", 2}, {"halfwidth", "ｱ", 1}, {"emoji", "😀", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As many characters as the limit allows. The division leaves room for less than one more,
        // so the two fed at the end pass the limit in each case.
        const std::size_t within = read_limit / c.count;
        porope::converter converter(utf8_nyan);
        std::string out;
        ASSERT_EQ(converter.feed("です。" + repeat(c.character, within / 2), out),
                  conversion_end::normal);
        EXPECT_EQ(out, "にゃん。");
        // A character cut by the block's end is not counted before it is whole.
        const std::string rest = repeat(c.character, within - within / 2);
        // Holds back the last byte, which splits the last character in all but the ascii case: な
        // arrives as 2 bytes and then 1. The text then fills the limit without passing it, so both
        // calls end as normal.
        const std::size_t cut = rest.size() - 1;
        ASSERT_EQ(converter.feed(rest.substr(0, cut), out), conversion_end::normal);
        ASSERT_EQ(converter.feed(rest.substr(cut), out), conversion_end::normal);
        EXPECT_EQ(converter.feed(repeat(c.character, 2), out), conversion_end::segment_too_long);
        EXPECT_EQ(out, "にゃん。");
    }
}

// Memory that moves at every growth, its new bytes not zeroed, and remembers the most asked.
class moving_memory final : public output_memory {
  public:
    // Copies the bytes in use to a new block and drops the old one, so a pointer kept from before
    // the call would dangle. The aa fill shows up in the result if unwritten bytes are handed out.
    // min covers the first call, when bytes is still empty.
    memory_block grow(std::size_t kept, std::size_t size) override {
        EXPECT_GT(size, kept);
        std::vector<char> bigger(size, '\xaa');
        std::copy_n(bytes.begin(), std::min(kept, bytes.size()), bigger.begin());
        bytes = std::move(bigger);
        largest = std::max(largest, size);
        ++growths;
        return {bytes.data(), bytes.size()};
    }
    std::string text(std::size_t size) const { return {bytes.data(), size}; }

    std::vector<char> bytes;
    std::size_t largest = 0;
    int growths = 0;
};

TEST(library_memory, converts_into_the_callers_memory) {
    for (const auto& c : split_cases()) {
        SCOPED_TRACE(c.name);
        moving_memory memory;
        const auto converted = porope::convert(c.text, memory, c.settings);
        EXPECT_EQ(converted.end, conversion_end::normal);
        EXPECT_TRUE(memory.text(converted.size) == porope::convert(c.text, c.settings).text);
        // Text that grows by as much as prose does takes one block.
        if (std::string_view(c.name) == "utf8_prose") {
            // A single growth means that the first request already had room for the whole result.
            EXPECT_EQ(memory.growths, 1);
        }
    }
}

TEST(library_memory, a_short_text_takes_little_memory) {
    moving_memory memory;
    const auto converted = porope::convert("です。", memory, utf8_nyan);
    EXPECT_EQ(memory.text(converted.size), "にゃん。");
    // The result has 12 bytes; the bound fails if a large block is requested whatever the length
    // of the text. Empty input, below, must not call grow at all.
    EXPECT_LT(memory.largest, std::size_t{4096});

    moving_memory untouched;
    EXPECT_EQ(porope::convert("", untouched, utf8_nyan).size, 0U);
    EXPECT_EQ(untouched.growths, 0);
}

TEST(library_memory, a_too_long_segment_keeps_what_came_before) {
    // Large enough to be copied in place, with the long segment far from both ends.
    const std::string text =
        repeat("です。", 20000) + repeat("ｱ", read_limit + 1) + "。" + repeat("です。", 20000);
    moving_memory memory;
    // The long segment is refused although a mark follows it, and the sentences behind it are not
    // converted. The 20000 in front grow from 9 to 12 bytes each.
    const auto converted = porope::convert(text, memory, utf8_nyan);
    EXPECT_EQ(converted.end, conversion_end::segment_too_long);
    EXPECT_TRUE(memory.text(converted.size) == repeat("にゃん。", 20000));
}

class failing_memory final : public output_memory {
  public:
    memory_block grow(std::size_t, std::size_t) override { throw std::runtime_error("full"); }
};

TEST(library_memory, a_failure_of_the_memory_passes_and_ends_the_converter) {
    failing_memory memory;
    EXPECT_THROW(porope::convert(mixed_text, memory), std::runtime_error);
    porope::converter converter;
    EXPECT_THROW(converter.feed(mixed_text, memory), std::runtime_error);
    std::string out;
    // This output is good, yet the call is refused: an exception that left feed ends the converter
    // as finish does, and another try needs a new one.
    EXPECT_THROW(converter.feed(mixed_text, out), std::logic_error);
}

}  // namespace
}  // namespace porope::test
