// An ending of the user's own: checked once, when it is made, and spelled then in both
// encodings and both forms.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "converter/tables/cp932_encoding.hpp"
#include "converter/tables/utf8_spelling.hpp"
#include "converter/text_encodings.hpp"
#include "converter/utf8_character.hpp"
#include "porope/porope.hpp"

namespace porope {
namespace {

// The next character of well-formed UTF-8 at text[at], advancing at; nothing for bytes that
// are not one.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const std::size_t length = utf8_character_length(bytes, text.size() - at);
    if (length == 0) return std::nullopt;
    // The lead byte keeps the bits its length leaves, each continuation byte six.
    char32_t code_point = bytes[0] & (length == 1 ? 0x7fu : 0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) code_point = code_point << 6 | (bytes[i] & 0x3fu);
    at += length;
    return code_point;
}

bool is_control(char32_t code_point) {
    return code_point <= 0x1f || (code_point >= 0x7f && code_point <= 0x9f);
}

// ぁ to ゖ become ァ to ヶ, ゝ and ゞ become ヽ and ヾ; every other character stays.
char32_t katakana_of(char32_t code_point) {
    constexpr char32_t to_katakana = 0x30a1 - 0x3041;
    if ((code_point >= 0x3041 && code_point <= 0x3096) || code_point == 0x309d ||
        code_point == 0x309e) {
        return code_point + to_katakana;
    }
    return code_point;
}

std::string code_point_name(char32_t code_point) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
    return name;
}

[[noreturn]] void refuse(ending_fault fault, const std::string& why) {
    throw bad_ending(fault, "porope: unusable ending: " + why);
}

std::u32string decoded(std::string_view text) {
    std::u32string code_points;
    for (std::size_t at = 0; at < text.size();) {
        const auto code_point = next_code_point(text, at);
        if (!code_point) {
            refuse(ending_fault::not_utf8,
                   "byte " + std::to_string(at) + " of the text is not well-formed UTF-8");
        }
        code_points.push_back(*code_point);
    }
    return code_points;
}

void check(const std::u32string& code_points) {
    if (code_points.size() > longest_custom_ending) {
        refuse(ending_fault::too_long,
               std::to_string(code_points.size()) + " characters, longer than the " +
                   std::to_string(longest_custom_ending) + " an ending may have");
    }
    for (const char32_t code_point : code_points) {
        if (is_control(code_point)) {
            refuse(ending_fault::control, "the control character " + code_point_name(code_point));
        }
    }
}

void append_utf8(std::string& out, char32_t code_point) {
    char bytes[4];
    out.append(bytes, put_utf8(code_point, bytes));
}

// Appends the code page 932 bytes of code_point; false when code page 932 lacks it.
bool append_cp932(std::string& out, char32_t code_point) {
    const auto code = cp932_code(code_point);
    if (!code) return false;
    if (*code > 0xff) out.push_back(static_cast<char>(*code >> 8));
    out.push_back(static_cast<char>(*code & 0xff));
    return true;
}

// The index into the spellings: UTF-8 first, then Shift_JIS; hiragana before katakana.
std::size_t spelling_index(text_encoding encoding, kana form) {
    if (encoding != text_encoding::shift_jis && encoding != text_encoding::utf8) {
        throw std::out_of_range("porope: no such text encoding");
    }
    if (form != kana::hiragana && form != kana::katakana) {
        throw std::out_of_range("porope: no such kana form");
    }
    return (encoding == text_encoding::shift_jis ? 2 : 0) + (form == kana::katakana ? 1 : 0);
}

// The first character code page 932 lacks, in the form the spelling is written in.
char32_t first_unwritable(std::string_view utf8_text, kana form) {
    for (const char32_t code_point : decoded(utf8_text)) {
        const char32_t written = form == kana::katakana ? katakana_of(code_point) : code_point;
        if (!cp932_code(written)) return written;
    }
    return 0;
}

}  // namespace

custom_ending::custom_ending(std::string_view utf8_text) {
    const auto code_points = decoded(utf8_text);
    check(code_points);
    spelled_[0] = utf8_text;
    for (const char32_t code_point : code_points) {
        const char32_t katakana = katakana_of(code_point);
        append_utf8(spelled_[1], katakana);
        writable_[2] = append_cp932(spelled_[2], code_point) && writable_[2];
        writable_[3] = append_cp932(spelled_[3], katakana) && writable_[3];
    }
    if (!writable_[2]) spelled_[2].clear();
    if (!writable_[3]) spelled_[3].clear();
}

bool custom_ending::writable(text_encoding encoding, kana form) const {
    return writable_[spelling_index(encoding, form)];
}

std::string_view custom_ending::written(text_encoding encoding, kana form) const {
    const std::size_t index = spelling_index(encoding, form);
    if (!writable_[index]) {
        refuse(ending_fault::not_in_encoding,
               "Shift_JIS cannot write the character " +
                   code_point_name(first_unwritable(spelled_[0], form)));
    }
    return spelled_[index];
}

}  // namespace porope
