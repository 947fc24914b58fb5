// The count of well-formed UTF-8 on any processor, a word at a time. A byte's kind shows in its
// top bits: ASCII, continuation, or the lead of a 2-, 3- or 4-byte character, which says how
// many continuations must follow; text is well-formed when exactly those bytes are
// continuations and no lead is one of the few that limit the byte after them (or may not stand
// at all). Those leads are rare in Japanese, and are checked one by one.
#include <array>
#include <bit>

#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/swar.hpp"

namespace porope {
namespace {

using swar::word;

// The byte flags of one word, and of the bytes before it that reach into it.
struct word_kinds {
    word lead = 0;    // c0 and up
    word lead_3 = 0;  // e0 and up
    word lead_4 = 0;  // f0 and up
    word ef = 0;      // the lead of half-width katakana
    word bd = 0;      // and their second bytes
    word be = 0;
};

struct tally {
    word errors = 0;
    word ones_and_twos = 0;  // per byte: 1 for ASCII, 2 for a lead
    word halfwidth = 0;      // per byte: 1 for the last byte of a half-width katakana
};

// c0, c1 and f5 up never stand in well-formed text; after e0, ed, f0 and f4 the next byte has
// a narrower range than any continuation.
word limiting_leads(word w, const word_kinds& kinds) {
    return swar::bytes_equal(w & swar::repeated(0xfe), 0xc0) | swar::bytes_equal(w, 0xe0) |
           swar::bytes_equal(w, 0xed) | kinds.lead_4;
}

bool follows_limiting_lead(unsigned char lead, unsigned char next) {
    switch (lead) {
        case 0xe0: return next >= 0xa0;
        case 0xed: return next <= 0x9f;
        case 0xf0: return next >= 0x90;
        case 0xf1:
        case 0xf2:
        case 0xf3: return true;
        case 0xf4: return next <= 0x8f;
        default: return false;
    }
}

// The bytes of a word at offset start of the text whose limiting leads are followed as they
// must be. A lead at the very end lacks its continuation, which the caller sees anyway.
bool limiting_leads_followed(const unsigned char* text, std::size_t size, std::size_t start,
                             word flags) {
    for (; flags != 0; flags &= flags - 1) {
        const std::size_t at = start + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
        if (at + 1 < size && !follows_limiting_lead(text[at], text[at + 1])) return false;
    }
    return true;
}

class counter {
  public:
    counter(const char* text, std::size_t size)
        : text_(reinterpret_cast<const unsigned char*>(text)), size_(size) {}

    // Adds the word of the text at offset start.
    bool add(word w, std::size_t start) {
        word_kinds kinds;
        const word shifted_1 = w << 1;
        kinds.lead = w & shifted_1 & swar::high_bits;
        kinds.lead_3 = kinds.lead & w << 2;
        kinds.lead_4 = kinds.lead_3 & w << 3;
        const word continuation = w & ~shifted_1 & swar::high_bits;
        const word needed = swar::moved_up<1>(kinds.lead, before_.lead) |
                            swar::moved_up<2>(kinds.lead_3, before_.lead_3) |
                            swar::moved_up<3>(kinds.lead_4, before_.lead_4);
        tally_.errors |= continuation ^ needed;
        if (const word limiting = limiting_leads(w, kinds)) {
            if (!limiting_leads_followed(text_, size_, start, limiting)) {
                tally_.errors |= swar::high_bits;
            }
        }
        count_halfwidth(w, kinds);
        const word ascii = ~w & swar::high_bits;
        tally_.ones_and_twos += (ascii >> 7) | (kinds.lead >> 6);
        before_ = kinds;
        if (++words_ == flush_every) flush();
        return tally_.errors == 0;
    }

    std::size_t total() {
        flush();
        return total_;
    }

  private:
    // ef bd a1..bf and ef be 80..9f, told by their last byte, which in well-formed text is a
    // continuation: from a1 up when its low seven bits are 21 and more, up to 9f when bit 5 is
    // clear.
    void count_halfwidth(word w, word_kinds& kinds) {
        kinds.ef = swar::bytes_equal(w, 0xef);
        kinds.bd = swar::bytes_equal(w, 0xbd);
        kinds.be = swar::bytes_equal(w, 0xbe);
        const word after_ef = swar::moved_up<2>(kinds.ef, before_.ef);
        const word after_bd = swar::moved_up<1>(kinds.bd, before_.bd);
        const word after_be = swar::moved_up<1>(kinds.be, before_.be);
        const word from_a1 = ((w & swar::low_bits) + swar::repeated(0x5f)) & swar::high_bits;
        const word up_to_9f = ~(w << 2) & swar::high_bits;
        tally_.halfwidth += (after_ef & ((after_bd & from_a1) | (after_be & up_to_9f))) >> 7;
    }

    // The per-byte sums grow by at most 2 a word; they are added up before a byte overflows.
    static constexpr std::size_t flush_every = 127;

    static std::size_t sum_of_bytes(word w) {
        const word pairs = (w & 0x00ff00ff00ff00ff) + ((w >> 8) & 0x00ff00ff00ff00ff);
        return static_cast<std::size_t>((pairs * 0x0001000100010001) >> 48);
    }

    void flush() {
        total_ += sum_of_bytes(tally_.ones_and_twos) - sum_of_bytes(tally_.halfwidth);
        tally_.ones_and_twos = 0;
        tally_.halfwidth = 0;
        words_ = 0;
    }

    const unsigned char* text_;
    std::size_t size_;
    word_kinds before_;
    tally tally_;
    std::size_t words_ = 0;
    std::size_t total_ = 0;
};

}  // namespace

std::optional<std::size_t> shift_jis_length_of_well_formed_portable(const char* text,
                                                                    std::size_t size) {
    counter count(text, size);
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        if (!count.add(swar::load(text + at), at)) return std::nullopt;
    }
    // The rest, padded with 00 bytes and a whole word of them after it: they count as ASCII
    // and are taken off again, and a character cut off by the end of the text shows as one
    // not followed by its continuation.
    std::array<char, 16> rest{};
    std::memcpy(rest.data(), text + at, size - at);
    const bool rest_well_formed =
        count.add(swar::load(rest.data()), at) && count.add(swar::load(rest.data() + 8), at + 8);
    if (!rest_well_formed) return std::nullopt;
    return count.total() - (rest.size() - (size - at));
}

}  // namespace porope
