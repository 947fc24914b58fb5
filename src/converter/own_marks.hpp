// A style's own marks, as the converter finds them: any characters, and the line end (LF, or CR
// LF as one mark). A mark is found where its last byte comes, as a text read one byte at a time
// would end there; where two marks end at one byte, the longer one is the mark.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "converter/kernels/own_mark_scan.hpp"

namespace porope {

class own_marks {
  public:
    // At most four bytes; the longest CR LF or a character.
    static constexpr std::size_t longest_mark = 4;
    // The endings a style's marks can name: one for each of at most 16 marks and the line end.
    static constexpr std::size_t most_endings = 17;

    struct mark {
        std::string bytes;   // in the text's encoding
        std::size_t ending;  // the slot of its ending
        bool line_end;
    };

    // marks in the order that decides between two with the same bytes: the first one wins.
    explicit own_marks(std::vector<mark> marks);
    // The bytes of each mark, as the scan and the rows' table take them.
    static std::vector<std::string_view> bytes_of(const std::vector<mark>& marks);

    // The end of the first mark that ends in [from, end) and starts at segment or after it, or
    // nullptr; which in found.
    const char* find(const char* segment, const char* from, const char* end,
                     std::size_t& found) const;
    // The same for a mark that ends in [from, end), with the bytes before from in held: the end
    // of the unfinished segment.
    const char* find_across(std::string_view held, const char* from, const char* end,
                            std::size_t& found) const;

    const mark& operator[](std::size_t index) const { return marks_[index]; }
    std::size_t size() const { return marks_.size(); }
    bool has_line_end() const { return line_end_; }
    // The slot of the line ends' ending, which the last line takes at the end of the input.
    std::size_t line_end_ending() const { return line_end_ending_; }

    // The mark ending at last (whose bytes from segment on can be read), or none: one load of
    // the four bytes that end there and a masked compare with each mark that ends in its byte.
    [[gnu::always_inline]] bool ends_at(const char* segment, const char* last,
                                        std::size_t& found) const {
        const auto byte = static_cast<unsigned char>(*last);
        const auto room = static_cast<std::size_t>(last - segment) + 1;
        std::uint32_t word = 0;
        if (room >= 4) [[likely]] {
            std::memcpy(&word, last - 3, sizeof word);
            if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
        } else {
            for (std::size_t i = 0; i < room; ++i) {
                const auto at = static_cast<unsigned char>(*(last - i));
                word |= std::uint32_t{at} << (24 - 8 * i);
            }
        }
        for (std::size_t k = first_by_last_[byte]; k < first_by_last_[byte + 1]; ++k) {
            const auto& mark = by_last_[k];
            if (mark.size <= room && (word & mark.mask) == mark.bytes) {
                found = mark.index;
                return true;
            }
        }
        return false;
    }
    bool may_end_with(unsigned char byte) const { return is_last_[byte]; }
    // The one last byte of every mark, where they share it, or -1.
    int only_last() const { return only_last_; }
    const own_mark_bytes& last_bytes() const { return bytes_; }
    own_mark_scan scan() const { return scan_; }

  private:
    // A mark of at most four bytes as a load of the four bytes that end where it does sees it.
    struct packed_mark {
        std::uint32_t bytes;
        std::uint32_t mask;
        std::uint32_t size;
        std::uint32_t index;
    };

    std::vector<mark> marks_;
    // The marks by their last byte, longest first, and where each byte's start.
    std::vector<packed_mark> by_last_;
    std::array<std::uint8_t, 257> first_by_last_{};
    std::array<bool, 256> is_last_{};
    // The one last byte of every mark, when they share it (the line end alone): memchr finds it.
    int only_last_ = -1;
    bool line_end_ = false;
    std::size_t line_end_ending_ = 0;
    own_mark_bytes bytes_;
    own_mark_scan scan_;
};

// Finds the marks of one piece in order, keeping the masks of the blocks it has scanned, so that
// no byte is scanned twice however short the segments are.
class own_mark_finder {
  public:
    own_mark_finder(const own_marks& marks, const char* end) : marks_(marks), end_(end) {}

    // The end of the first mark that ends at from or after it and starts at segment or after
    // it, or nullptr; which in found.
    const char* next_end(const char* segment, const char* from, std::size_t& found);

  private:
    static constexpr std::size_t chunk_blocks = 16;
    static constexpr std::size_t block = 64;

    const char* scanned_end() const { return base_ + block * blocks_; }
    const char* in_masks(const char* segment, const char* from, std::size_t& found) const;
    const char* in_tail(const char* segment, const char* from, std::size_t& found) const;

    const own_marks& marks_;
    const char* end_;
    const char* base_ = nullptr;
    std::size_t blocks_ = 0;
    std::uint64_t masks_[chunk_blocks] = {};
};

}  // namespace porope
