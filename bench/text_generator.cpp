#include "text_generator.hpp"

#include "converter/tables/cp932_characters.hpp"
#include "text_pieces.hpp"

namespace porope::bench {
namespace {

constexpr unsigned char terminator_lead = 0x81;

}  // namespace

std::optional<text_shape> shape_by_name(std::string_view name) {
    for (const auto& entry : text_shapes) {
        if (entry.name == name) return entry.shape;
    }
    return std::nullopt;
}

std::string_view name_of(text_shape shape) {
    for (const auto& entry : text_shapes) {
        if (entry.shape == shape) return entry.name;
    }
    return {};
}

text_generator::text_generator(text_shape shape, std::uint64_t seed)
    : shape_(shape), random_(seed) {}

void text_generator::take(std::size_t size, std::string& out) {
    while (pending_.size() - taken_ < size) {
        pending_.erase(0, taken_);
        taken_ = 0;
        add_unit();
    }
    out.append(pending_, taken_, size);
    taken_ += size;
}

void text_generator::add_unit() {
    switch (shape_) {
        case text_shape::realistic: add_sentence(true); break;
        case text_shape::long_segments: add_long_run(); break;
        case text_shape::dense_marks: add_dense_marks(); break;
        case text_shape::many_zeros: add_zeros_sentence(); break;
        case text_shape::long_chain: add_long_chain(); break;
    }
}

// One sentence: words with a comma now and then, most often an old ending, a mark, sometimes
// all of it in quotes, and a line feed or a blank line after some.
void text_generator::add_sentence(bool with_marks) {
    const bool quoted = random_.percent(15);
    if (quoted) pending_ += open_quote;
    const auto words = random_.between(10, 18);
    for (std::size_t i = 0; i < words; ++i) {
        add_word(with_marks);
        if (i + 1 < words && random_.percent(8)) pending_ += comma;
    }
    if (random_.percent(75)) pending_ += pick(sentence_endings);
    if (!quoted || random_.percent(60)) pending_ += pick(sentence_marks);
    if (quoted) pending_ += close_quote;
    if (random_.percent(30)) pending_ += '\n';
    if (random_.percent(4)) pending_ += "\n\n";
}

void text_generator::add_word(bool with_marks) {
    switch (random_.below(8)) {
        case 0:
        case 1:
        case 2:  // kanji
            for (auto n = random_.between(1, 3); n > 0; --n) {
                add_double_byte(0x88, 0x9f, 0x40, 0xfc, with_marks);
            }
            break;
        case 3:
        case 4:
        case 5:  // hiragana
            for (auto n = random_.between(1, 4); n > 0; --n) {
                add_double_byte(0x82, 0x82, 0x9f, 0xf1, with_marks);
            }
            break;
        case 6:  // katakana, with a long vowel in some words
            for (auto n = random_.between(2, 5); n > 0; --n) {
                add_double_byte(0x83, 0x83, 0x40, 0x96, with_marks);
            }
            if (with_marks && random_.percent(30)) pending_ += long_vowel;
            break;
        default:  // an ASCII word between spaces
            pending_ += ' ';
            for (auto n = random_.between(2, 8); n > 0; --n) {
                pending_ += static_cast<char>('a' + random_.below(26));
            }
            pending_ += ' ';
            break;
    }
}

// Without marks no trail byte is 81, so no terminator can form anywhere in the word.
void text_generator::add_double_byte(unsigned char lead_low, unsigned char lead_high,
                                     unsigned char trail_low, unsigned char trail_high,
                                     bool with_marks) {
    unsigned char trail = 0;
    do {
        trail = static_cast<unsigned char>(random_.between(trail_low, trail_high));
    } while (trail == 0x7f || (!with_marks && trail == terminator_lead));
    pending_ += static_cast<char>(random_.between(lead_low, lead_high));
    pending_ += static_cast<char>(trail);
}

// The run is cut back to whole characters and filled up with spaces: a lead byte cut off from
// its trail byte would pair with the ending's first byte and hide the mark from a reader that
// decodes the text, as the UTF-8 form of the shape is made.
void text_generator::add_long_run() {
    const std::size_t start = pending_.size();
    const auto ending = pick(sentence_endings);
    const std::size_t text_size = long_run_size - ending.size();
    while (pending_.size() - start < text_size) add_word(false);
    std::size_t whole = start;
    for (std::size_t at = start; at < start + text_size;) {
        at += is_cp932_lead(static_cast<unsigned char>(pending_[at])) ? 2 : 1;
        if (at <= start + text_size) whole = at;
    }
    pending_.resize(whole);
    pending_.append(start + text_size - whole, ' ');
    pending_ += ending;
    pending_ += pick(sentence_marks).substr(0, 2);
    pending_ += '\n';
}

void text_generator::add_dense_marks() {
    for (int i = 0; i < 64; ++i) {
        pending_ += pick(short_words);
        pending_ += pick(sentence_marks).substr(0, 2);
    }
}

void text_generator::add_zeros_sentence() {
    const std::size_t start = pending_.size();
    add_sentence(true);
    std::string sentence = pending_.substr(start);
    pending_.resize(start);
    for (const char byte : sentence) {
        pending_ += byte;
        if (random_.below(8) == 0) pending_ += '\0';
    }
}

void text_generator::add_long_chain() {
    for (std::size_t i = 0; i < long_chain_links; ++i) pending_ += pick(chain_links);
    pending_ += pick(sentence_marks).substr(0, 2);
    pending_ += '\n';
}

std::string generate_text(text_shape shape, std::size_t size, std::uint64_t seed) {
    std::string text;
    text.reserve(size);
    text_generator(shape, seed).take(size, text);
    return text;
}

}  // namespace porope::bench
