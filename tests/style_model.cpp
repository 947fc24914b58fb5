/*
 * Builds the expected result of a conversion in one growing buffer. The constructor spells each
 * row, mark and ending in the text's encoding once; run then appends the input byte by byte and,
 * whenever the buffered segment ends in a mark, has its tail rewritten and moved to the output.
 * Lengths are counted as in Shift_JIS for both encodings, so the limits fall on the same
 * characters. Segment and output live in the object and run does not reset them, so one model
 * serves one input.
 */
#include "style_model.hpp"

#include <stdexcept>

#include "iconv_text.hpp"

namespace porope::test {
namespace {

// Compared with counted_size, not with bytes; a segment of exactly this size still goes on.
constexpr std::size_t read_limit = 16284;

struct model_mark {
    std::string bytes;
    // Set wherever a mark is pushed, so run dereferences it without a check.
    std::optional<std::string> ending;
    bool line_end;
};

struct model_row {
    std::string old_text;
    // Used for replace and final rows only; a strip row ignores it.
    std::string new_text;
    row_kind kind;
};

// U+FF61 to U+FF9F: EF BD A1 to EF BD BF and EF BE 80 to EF BE 9F.
bool is_half_width_katakana(std::string_view character) {
    if (character.size() != 3 || character[0] != '\xef') return false;
    const auto second = static_cast<unsigned char>(character[1]);
    const auto third = static_cast<unsigned char>(character[2]);
    return (second == 0xbd && third >= 0xa1 && third <= 0xbf) ||
           (second == 0xbe && third >= 0x80 && third <= 0x9f);
}

// The text's Shift_JIS length: one for a byte below 80 and for a half-width katakana, two for
// any other character; in Shift_JIS text simply the bytes.
std::size_t counted_size(std::string_view text, bool shift_jis) {
    if (shift_jis) return text.size();
    std::size_t size = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        // The segment grows by bytes and may end inside a character, whose bytes then count one
        // each. E3 81 counts 2, as does the whole E3 81 82, but EF BD counts 2 and the finished ｱ
        // only 1, so the count can drop as a byte arrives.
        if (at + length > text.size()) return size + (text.size() - at);
        const std::string_view character = text.substr(at, length);
        const bool half_width = is_half_width_katakana(character);
        size += lead < 0x80 || half_width ? 1 : 2;
        at += length;
    }
    return size;
}

std::string katakana(std::string_view utf8) {
    // ぁ to ゖ, ゝ and ゞ: E3 81 81 to E3 82 96, E3 82 9D, E3 82 9E, each moved by 0x60.
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        std::string character(utf8.substr(at, length));
        at += length;
        if (character.size() == 3 && character[0] == '\xe3') {
            // あ is E3 81 82: the low bits give 0x42, with 0x3000 that is 0x3042, and 0x60 more is
            // 0x30A2, written back as E3 82 A2, ア. The first byte stays E3 for the whole range.
            unsigned code = (static_cast<unsigned char>(character[1]) & 0x3fu) << 6 |
                            (static_cast<unsigned char>(character[2]) & 0x3fu);
            code |= 0x3000;
            if ((code >= 0x3041 && code <= 0x3096) || code == 0x309d || code == 0x309e) {
                code += 0x60;
                character[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                character[2] = static_cast<char>(0x80 | (code & 0x3f));
            }
        }
        out += character;
    }
    return out;
}

class style_model {
  public:
    style_model(const style_definition& style, bool shift_jis, bool katakana_form,
                std::string_view default_ending, bool ending_wins)
        : shift_jis_(shift_jis) {
        // Empty when Shift_JIS cannot write the text. Endings and new texts call value() on it and
        // would throw, while old texts and marks are skipped.
        const auto spelled = [&](const std::string& utf8) -> std::optional<std::string> {
            return shift_jis ? utf8_to_cp932(utf8) : std::optional<std::string>(utf8);
        };
        const auto ending_of = [&](const std::optional<style_ending>& own) {
            // The default ending is taken as it stands, so the caller must pass it already in the
            // wanted kana form and encoding.
            if (ending_wins || !own) return std::string(default_ending);
            const auto& text = own->ending.text();
            return spelled(katakana_form ? katakana(text) : text).value();
        };
        const std::string ending = ending_of(style.ending);
        for (const auto& row : style.rows) {
            // All forms of a row are pushed before the next row, which keeps the style's order;
            // write_segment takes the first match.
            for (const auto& old : tilde_forms(row.old_text)) {
                auto old_bytes = spelled(old);
                if (!old_bytes) continue;
                rows_.push_back({*old_bytes, spelled(row.new_text).value(), row.kind});
            }
        }
        for (std::size_t index = 0; index < style.marks.size(); ++index) {
            auto bytes = spelled(style.marks[index].text);
            if (!bytes) continue;
            const auto& own = style.ending_for[index];
            marks_.push_back({*bytes, own ? ending_of(own) : ending, false});
        }
        if (style.line_end) {
            // ending_for runs parallel to marks, with one more slot at the end for line-end.
            const auto& own = style.ending_for[style.marks.size()];
            line_ending_ = own ? ending_of(own) : ending;
            // At a line feed after a carriage return both marks match and the longer wins, so the
            // \r goes with the mark and does not hide the row in front of it.
            marks_.push_back({"\r\n", line_ending_, true});
            marks_.push_back({"\n", line_ending_, true});
            line_end_ = true;
        }
        space_ = shift_jis ? "\x81\x40" : "\xe3\x80\x80";
    }

    style_model_result run(std::string_view input) {
        for (const char byte : input) {
            // Tested before a byte is added, so a segment that passes the limit with the very byte
            // that completes its mark is still written. On failure the unfinished segment is left
            // out of the output.
            if (counted_size(segment_, shift_jis_) > read_limit) return {output_, false};
            // Zero bytes vanish before matching, so a mark or an old text with zeros between its
            // bytes is still found.
            if (byte == 0) continue;
            segment_ += byte;
            if (const auto* mark = mark_at_end()) {
                write_segment(mark->bytes.size(), *mark->ending, mark->line_end);
                segment_.clear();
            }
        }
        if (counted_size(segment_, shift_jis_) > read_limit) return {output_, false};
        // With line-end the end of the input closes the last line, with no mark to write;
        // otherwise the text after the last mark passes unchanged.
        if (line_end_ && !segment_.empty()) {
            write_segment(0, line_ending_, true);
        } else {
            output_ += segment_;
        }
        return {output_, true};
    }

  private:
    // ～ and 〜 in an old text match either in UTF-8 text.
    static std::vector<std::string> tilde_forms(const std::string& old) {
        // Each tilde doubles the list: "ね～" gives two forms, and an old text with two tildes gives
        // four. The single empty form is what the first piece extends.
        std::vector<std::string> forms{""};
        for (std::size_t at = 0; at < old.size();) {
            const auto piece = old.substr(at, 3);
            const bool tilde = piece == "\xef\xbd\x9e" || piece == "\xe3\x80\x9c";
            std::vector<std::string> next;
            for (const auto& form : forms) {
                if (tilde) {
                    next.push_back(form + piece);
                    next.push_back(form +
                                   (piece == "\xef\xbd\x9e" ? "\xe3\x80\x9c" : "\xef\xbd\x9e"));
                } else {
                    next.push_back(form + old[at]);
                }
            }
            forms = next;
            at += tilde ? 3 : 1;
        }
        return forms;
    }

    const model_mark* mark_at_end() const {
        const model_mark* found = nullptr;
        for (const auto& mark : marks_) {
            if (segment_.size() < mark.bytes.size() ||
                segment_.compare(segment_.size() - mark.bytes.size(), mark.bytes.size(),
                                 mark.bytes) != 0) {
                continue;
            }
            if (found == nullptr || mark.bytes.size() > found->bytes.size()) found = &mark;
        }
        return found;
    }

    bool blank(std::string_view text) const {
        while (!text.empty()) {
            if (text[0] == ' ' || text[0] == '\t') {
                text.remove_prefix(1);
            } else if (text.substr(0, space_.size()) == space_) {
                text.remove_prefix(space_.size());
            } else {
                return false;
            }
        }
        return true;
    }

    void write_segment(std::size_t mark_size, const std::string& ending, bool line_end) {
        std::string text = segment_.substr(0, segment_.size() - mark_size);
        const std::string mark = segment_.substr(segment_.size() - mark_size);
        // Text of one counted byte or none passes with its mark: "a。" stays, while "雨。" counts 2
        // and is converted. In "草!!!" the second and third mark have no text in front and take no
        // ending.
        if (counted_size(text, shift_jis_) <= 1 || (line_end && blank(text))) {
            output_ += segment_;
            return;
        }
        bool with_ending = true;
        // A strip starts again from the first row, and a replace or final ends the loop. Old texts
        // must not be empty, or a strip would match forever.
        for (bool stripping = true; stripping;) {
            stripping = false;
            for (const auto& row : rows_) {
                if (text.size() < row.old_text.size() ||
                    text.compare(text.size() - row.old_text.size(), row.old_text.size(),
                                 row.old_text) != 0) {
                    continue;
                }
                text.resize(text.size() - row.old_text.size());
                if (row.kind == row_kind::strip) {
                    stripping = true;
                } else {
                    text += row.new_text;
                    // A replace still takes the ending and a final does not; when no row matches,
                    // the ending is added too.
                    with_ending = row.kind == row_kind::replace;
                }
                break;
            }
        }
        output_ += text;
        if (with_ending) output_ += ending;
        output_ += mark;
    }

    bool shift_jis_;
    std::vector<model_row> rows_;
    std::vector<model_mark> marks_;
    bool line_end_ = false;
    std::string line_ending_;
    std::string space_;
    // What has come since the last mark, without zero bytes.
    std::string segment_;
    std::string output_;
};

}  // namespace

style_model_result convert_with_style_model(const style_definition& style, std::string_view input,
                                            bool shift_jis, bool katakana_form,
                                            std::string_view default_ending, bool ending_wins) {
    style_model model(style, shift_jis, katakana_form, default_ending, ending_wins);
    return model.run(input);
}

}  // namespace porope::test
