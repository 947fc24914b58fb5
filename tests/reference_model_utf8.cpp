// UTF-8 text is first cut into units: a well-formed character, or a single byte that is not
// part of one. Segments are then built one unit at a time and rewritten on whole characters,
// with the old endings, replacements and cat endings decoded from their Shift_JIS bytes by
// iconv. Nothing here is fast; every step is the rule as it is stated.
#include "reference_model_utf8.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "converter/tables/dialect_tables.hpp"
#include "iconv_text.hpp"

namespace porope::test {
namespace {

// A byte is read only while the segment, counted as it would be in Shift_JIS, holds at most this.
constexpr std::size_t read_limit = 16284;

struct unit {
    std::string bytes;
    bool character = false;  // false for a byte that is not part of a well-formed character
    char32_t code_point = 0;
};
using text = std::vector<unit>;

// Unicode's well-formed byte sequences: the lead byte's range, the range allowed for the second
// byte, and the length; every later byte is 80 to bf. The second-byte ranges keep out overlong
// forms, surrogates and code points past 10ffff.
struct sequence_form {
    unsigned lead_min, lead_max, second_min, second_max;
    std::size_t length;
};
// clang-format off
constexpr std::array<sequence_form, 9> well_formed{{
    {0x00, 0x7f, 0x00, 0x00, 1},
    {0xc2, 0xdf, 0x80, 0xbf, 2},
    {0xe0, 0xe0, 0xa0, 0xbf, 3},
    {0xe1, 0xec, 0x80, 0xbf, 3},
    {0xed, 0xed, 0x80, 0x9f, 3},
    {0xee, 0xef, 0x80, 0xbf, 3},
    {0xf0, 0xf0, 0x90, 0xbf, 4},
    {0xf1, 0xf3, 0x80, 0xbf, 4},
    {0xf4, 0xf4, 0x80, 0x8f, 4},
}};
// clang-format on

unsigned byte_at(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// The length of the well-formed character that starts at `at`, or 0 when none starts there.
std::size_t character_length(std::string_view bytes, std::size_t at) {
    const unsigned lead = byte_at(bytes, at);
    for (const sequence_form& form : well_formed) {
        if (lead < form.lead_min || lead > form.lead_max) continue;
        if (form.length == 1) return 1;
        if (at + form.length > bytes.size()) return 0;
        const unsigned second = byte_at(bytes, at + 1);
        if (second < form.second_min || second > form.second_max) return 0;
        for (std::size_t i = 2; i < form.length; ++i) {
            const unsigned later = byte_at(bytes, at + i);
            if (later < 0x80 || later > 0xbf) return 0;
        }
        return form.length;
    }
    return 0;
}

char32_t code_point_of(std::string_view character) {
    static constexpr std::array<unsigned, 5> lead_bits{0, 0x7f, 0x1f, 0x0f, 0x07};
    char32_t value = byte_at(character, 0) & lead_bits.at(character.size());
    for (std::size_t i = 1; i < character.size(); ++i) {
        value = (value << 6) | (byte_at(character, i) & 0x3f);
    }
    return value;
}

// A byte that starts no well-formed character is a unit by itself, and the next byte is looked
// at afresh: a cut-off sequence becomes one unit per byte.
text units_of(std::string_view bytes) {
    text units;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = character_length(bytes, at);
        if (length == 0) {
            units.push_back({std::string(1, bytes[at]), false, 0});
            ++at;
            continue;
        }
        const std::string_view character = bytes.substr(at, length);
        units.push_back({std::string(character), true, code_point_of(character)});
        at += length;
    }
    return units;
}

std::string bytes_of(const text& units) {
    std::string bytes;
    for (const unit& u : units) bytes += u.bytes;
    return bytes;
}

// A string of the Shift_JIS tables in UTF-8, decoded by iconv as code page 932.
text decoded_table_string(std::string_view shift_jis) {
    const auto utf8 = cp932_to_utf8(shift_jis);
    if (!utf8) throw std::runtime_error("iconv cannot decode a table string");
    text units = units_of(*utf8);
    for (const unit& u : units) {
        if (!u.character) throw std::runtime_error("iconv gave a table string that is not UTF-8");
    }
    return units;
}

struct utf8_rule {
    text old_ending;
    text replacement;
};

const std::vector<utf8_rule>& utf8_rules() {
    static const std::vector<utf8_rule> rules = [] {
        std::vector<utf8_rule> decoded;
        for (const ending_rule& rule : ending_rules) {
            decoded.push_back(
                {decoded_table_string(rule.old_ending), decoded_table_string(rule.replacement)});
        }
        return decoded;
    }();
    return rules;
}

constexpr std::array<char32_t, 5> marks{U'\u2026', U'\u3002', U'\uff01', U'\u300d', U'\uff1f'};
constexpr char32_t fullwidth_tilde = U'\uff5e';  // ～, as the tables write it
constexpr char32_t wave_dash = U'\u301c';        // 〜, as most input methods type it

bool is_mark(const unit& u) {
    for (const char32_t mark : marks) {
        if (u.character && u.code_point == mark) return true;
    }
    return false;
}

bool is_half_width_katakana(const unit& u) {
    return u.character && u.code_point >= U'\uff61' && u.code_point <= U'\uff9f';
}

// How many bytes the unit would take in Shift_JIS, had Shift_JIS every character.
std::size_t shift_jis_length(const unit& u) {
    if (!u.character || u.code_point < 0x80 || is_half_width_katakana(u)) return 1;
    return 2;
}

// Whether a unit of the text stands for a character of an old ending. A 〜 in the text also
// matches a ～: the same as a twin row with 〜 right after each row with ～, as no row has two
// of them and no row between a row and its twin can match where the twin does.
bool stands_for(const unit& in_text, const unit& in_ending) {
    if (!in_text.character) return false;
    if (in_text.code_point == in_ending.code_point) return true;
    return in_ending.code_point == fullwidth_tilde && in_text.code_point == wave_dash;
}

bool ends_with(const text& t, const text& old_ending) {
    if (old_ending.size() > t.size()) return false;
    const std::size_t start = t.size() - old_ending.size();
    for (std::size_t i = 0; i < old_ending.size(); ++i) {
        if (!stands_for(t[start + i], old_ending[i])) return false;
    }
    return true;
}

// Text that would take at most one byte in Shift_JIS, so its segment at most 3 with the mark.
bool passes_unchanged(const text& t) {
    if (t.empty()) return true;
    return t.size() == 1 && (t[0].bytes.size() == 1 || is_half_width_katakana(t[0]));
}

class utf8_model {
  public:
    utf8_model(model_streams& streams, text ending)
        : streams_(streams), ending_(std::move(ending)) {}

    bool run() {
        for (const unit& u : read_units()) {
            if (!read_as_shift_jis(u)) return false;
            segment_.push_back(u);
            if (is_mark(u)) end_segment();
        }
        // The end of the input is found by one more read, which the limit comes before.
        if (shift_jis_count_ > read_limit) return false;
        write(segment_);
        return true;
    }

  private:
    text read_units() {
        std::string bytes;
        for (int byte = streams_.read_byte(); byte != model_streams::end_of_input;
             byte = streams_.read_byte()) {
            if (byte != 0) bytes.push_back(static_cast<char>(byte));
        }
        return units_of(bytes);
    }

    // The unit's bytes as Shift_JIS would read them, one at a time, each only while the
    // segment is within the limit.
    bool read_as_shift_jis(const unit& u) {
        for (std::size_t i = 0; i < shift_jis_length(u); ++i) {
            if (shift_jis_count_ > read_limit) return false;
            ++shift_jis_count_;
        }
        return true;
    }

    void end_segment() {
        text before_mark(segment_.begin(), segment_.end() - 1);
        if (!passes_unchanged(before_mark)) before_mark = rewritten(std::move(before_mark));
        before_mark.push_back(segment_.back());
        write(before_mark);
        segment_.clear();
        shift_jis_count_ = 0;
    }

    // The old endings in front of the mark go one after the other, each time by the first
    // matching row from the top, until the sentinel row matches; then the cat ending comes.
    text rewritten(text t) const {
        for (;;) {
            const std::size_t row = first_matching_row(t);
            if (row == rule_count - 1) break;
            const utf8_rule& rule = utf8_rules().at(row);
            t.resize(t.size() - rule.old_ending.size());
            t.insert(t.end(), rule.replacement.begin(), rule.replacement.end());
        }
        t.insert(t.end(), ending_.begin(), ending_.end());
        return t;
    }

    static std::size_t first_matching_row(const text& t) {
        std::size_t row = 0;
        while (!ends_with(t, utf8_rules().at(row).old_ending)) ++row;
        return row;
    }

    void write(const text& t) { streams_.write(bytes_of(t).c_str()); }

    model_streams& streams_;
    text ending_;
    text segment_;
    std::size_t shift_jis_count_ = 0;
};

}  // namespace

bool reference_convert_utf8_stream(model_streams& streams, int ending_choice, int ending_form) {
    utf8_model model(streams, decoded_table_string(current_ending(ending_choice, ending_form)));
    return model.run();
}

bool reference_convert_utf8_stream_with_ending(model_streams& streams, std::string_view ending) {
    utf8_model model(streams, units_of(ending));
    return model.run();
}

}  // namespace porope::test
