// The count of well-formed UTF-8 on any processor, a word at a time. A byte's kind shows in its
// top bits: ASCII, continuation, or the lead of a 2-, 3- or 4-byte character, which says how
// many continuations must follow; text is well-formed when exactly those bytes are
// continuations and no lead is one of the few that limit the byte after them or may not stand
// at all. Those leads, and the lead of half-width katakana, are rare in Japanese: the words
// that hold one are looked at again byte by byte.
#include <algorithm>
#include <array>
#include <bit>

#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/swar.hpp"

namespace porope {
namespace {

using swar::word;

bool follows_lead(unsigned char lead, unsigned char next) {
    switch (lead) {
        case 0xe0: return next >= 0xa0;
        case 0xed: return next <= 0x9f;
        case 0xf0: return next >= 0x90;
        case 0xf4: return next <= 0x8f;
        default: return lead >= 0xc2 && lead <= 0xf4;
    }
}

// ef bd a1..bf and ef be 80..9f: U+FF61 to U+FF9F.
bool is_halfwidth_katakana(const unsigned char* at) {
    return at[0] == 0xef && ((at[1] == 0xbd && at[2] >= 0xa1) || (at[1] == 0xbe && at[2] <= 0x9f));
}

// Leads from e1 to ec, the kana, the kanji and the punctuation of Japanese text, need no
// second look; with the lead bit known, the low seven bits tell them.
word uncommon_leads(word w, word leads) {
    const word low = w & swar::low_bits;
    const word from_e1 = low + swar::repeated(0x80 - 0x61);
    const word past_ec = low + swar::repeated(0x80 - 0x6d);
    return leads & ~(from_e1 & ~past_ec);
}

class counter {
  public:
    counter(const char* text, std::size_t size)
        : text_(reinterpret_cast<const unsigned char*>(text)), size_(size) {}

    // The words of the text from offset start on, at most flush_every of them.
    bool add(const char* words, std::size_t count, std::size_t start) {
        word ones_and_twos = 0;  // per byte: 1 for ASCII, 2 for a lead
        for (std::size_t i = 0; i < count; ++i) {
            const word w = swar::load(words + 8 * i);
            const word shifted = w << 1;
            const word lead = w & shifted & swar::high_bits;
            const word lead_3 = lead & w << 2;
            const word lead_4 = lead_3 & w << 3;
            const word continuation = w & ~shifted & swar::high_bits;
            const word needed = swar::moved_up<1>(lead, lead_) |
                                swar::moved_up<2>(lead_3, lead_3_) |
                                swar::moved_up<3>(lead_4, lead_4_);
            errors_ |= continuation ^ needed;
            if (const word uncommon = uncommon_leads(w, lead)) look_again(start + 8 * i, uncommon);
            ones_and_twos += (~w & swar::high_bits) >> 7 | lead >> 6;
            lead_ = lead;
            lead_3_ = lead_3;
            lead_4_ = lead_4;
        }
        total_ += sum_of_bytes(ones_and_twos);
        return errors_ == 0;
    }

    std::size_t total() const { return total_ - halfwidth_; }

    // The per-byte sums grow by at most 2 a word; they are added up before a byte overflows.
    static constexpr std::size_t flush_every = 127;

  private:
    // A lead at the very end lacks its continuation, which the flags show anyway.
    void look_again(std::size_t start, word leads) {
        for (; leads != 0; leads &= leads - 1) {
            const std::size_t at = start + static_cast<std::size_t>(std::countr_zero(leads)) / 8;
            if (at + 2 < size_) halfwidth_ += is_halfwidth_katakana(text_ + at) ? 1 : 0;
            if (at + 1 < size_ && !follows_lead(text_[at], text_[at + 1])) {
                errors_ |= swar::high_bits;
            }
        }
    }

    static std::size_t sum_of_bytes(word w) {
        const word pairs = (w & 0x00ff00ff00ff00ff) + ((w >> 8) & 0x00ff00ff00ff00ff);
        return static_cast<std::size_t>((pairs * 0x0001000100010001) >> 48);
    }

    const unsigned char* text_;
    std::size_t size_;
    word lead_ = 0;  // the flags of the word before
    word lead_3_ = 0;
    word lead_4_ = 0;
    word errors_ = 0;
    std::size_t total_ = 0;
    std::size_t halfwidth_ = 0;
};

}  // namespace

std::optional<std::size_t> shift_jis_length_of_well_formed_portable(const char* text,
                                                                    std::size_t size) {
    counter count(text, size);
    const std::size_t whole_words = size / 8;
    for (std::size_t w = 0; w < whole_words; w += counter::flush_every) {
        const std::size_t words = std::min(counter::flush_every, whole_words - w);
        if (!count.add(text + 8 * w, words, 8 * w)) return std::nullopt;
    }
    // The rest, padded with 00 bytes and a whole word of them after it: they count as ASCII
    // and are taken off again, and a character cut off by the end of the text shows as one
    // not followed by its continuation.
    const std::size_t at = 8 * whole_words;
    std::array<char, 16> rest{};
    std::memcpy(rest.data(), text + at, size - at);
    if (!count.add(rest.data(), 2, at)) return std::nullopt;
    return count.total() - (rest.size() - (size - at));
}

}  // namespace porope
