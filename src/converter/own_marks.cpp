/*
 * Finds the places in a text where one of a given set of marks ends. The constructor packs the
 * marks into tables ordered by last byte, and the searches look for such a byte first and let
 * ends_at confirm the whole mark. own_mark_finder walks a segment forward, keeping the masks of
 * the blocks it has scanned from one call to the next, while find_across covers marks split
 * between held bytes and the bytes that follow. Each search returns the place just past the mark
 * and sets found through ends_at, or returns nullptr.
 */
#include "converter/own_marks.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace porope {

// The views copy no bytes, so they hold only as long as the bytes behind the marks do.
std::vector<std::string_view> own_marks::bytes_of(const std::vector<mark>& marks) {
    std::vector<std::string_view> views;
    views.reserve(marks.size());
    for (const auto& mark : marks) views.push_back(mark.bytes);
    return views;
}

own_marks::own_marks(std::vector<mark> marks)
    : marks_(std::move(marks)), bytes_(bytes_of(marks_)), scan_(own_mark_scans().back().scan) {
    std::vector<std::size_t> order(marks_.size());
    for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
    // By last byte, longest first; of two with the same bytes the first stays ahead.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Compared as unsigned, to agree with the tables indexed by byte 0 to 255: as signed
        // chars, 0x81 would sort before 0x42.
        const auto last_a = static_cast<unsigned char>(marks_[a].bytes.back());
        const auto last_b = static_cast<unsigned char>(marks_[b].bytes.back());
        if (last_a != last_b) return last_a < last_b;
        return marks_[a].bytes.size() > marks_[b].bytes.size();
    });
    for (const std::size_t index : order) {
        const auto& bytes = marks_[index].bytes;
        packed_mark packed{0, 0, static_cast<std::uint32_t>(bytes.size()),
                           static_cast<std::uint32_t>(index)};
        // The bytes are packed against the top of the word, so the last byte is always in bits 24
        // to 31. The mark 81 42 gets shifts 16 and 24: bytes 0x42810000, mask 0xffff0000. This
        // needs marks of one to four bytes.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned shift = 8 * static_cast<unsigned>(4 - bytes.size() + i);
            packed.bytes |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << shift;
            packed.mask |= std::uint32_t{0xff} << shift;
        }
        by_last_.push_back(packed);
        is_last_[static_cast<unsigned char>(bytes.back())] = true;
        if (marks_[index].line_end) {
            line_end_ = true;
            line_end_ending_ = marks_[index].ending;
        }
    }
    // first_by_last_[b] to first_by_last_[b + 1] are the marks that end in b.
    std::size_t at = 0;
    // Runs to 256 so that byte 255 has an upper bound too. With last bytes 42, 42 and 49 (hex),
    // the entry for 42 is 0, those for 43 to 49 are 2 and those from 4a on are 3.
    for (std::size_t byte = 0; byte <= 256; ++byte) {
        while (at < by_last_.size() &&
               static_cast<unsigned char>(marks_[by_last_[at].index].bytes.back()) < byte) {
            ++at;
        }
        first_by_last_[byte] = static_cast<std::uint8_t>(at);
    }
    std::size_t lasts = 0;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        if (is_last_[byte]) {
            ++lasts;
            only_last_ = static_cast<int>(byte);
        }
    }
    // Without marks, or with several last bytes, no single byte can be searched for.
    if (lasts != 1) only_last_ = -1;
}

const char* own_marks::find(const char* segment, const char* from, const char* end,
                            std::size_t& found) const {
    own_mark_finder finder(*this, end);
    return finder.next_end(segment, from, found);
}

// Successive calls must not move from backwards: in_masks takes its distance from base_ as
// unsigned.
const char* own_mark_finder::next_end(const char* segment, const char* from, std::size_t& found) {
    if (marks_.only_last() >= 0) {
        // The line end alone: memchr finds its byte.
        for (const char* at = from; at < end_;) {
            const void* hit =
                std::memchr(at, marks_.only_last(), static_cast<std::size_t>(end_ - at));
            if (hit == nullptr) return nullptr;
            const char* last = static_cast<const char*>(hit);
            if (marks_.ends_at(segment, last, found)) return last + 1;
            at = last + 1;
        }
        return nullptr;
    }
    for (;;) {
        if (from < scanned_end()) {
            if (const char* stop = in_masks(segment, from, found)) return stop;
            from = scanned_end();
        }
        const auto left = static_cast<std::size_t>(end_ - from);
        // Less than a block is left, too little for the block scan.
        if (left < block) return in_tail(segment, from, found);
        base_ = from;
        blocks_ = std::min(chunk_blocks, left / block);
        marks_.scan()(base_, blocks_, marks_.last_bytes(), masks_);
    }
}

const char* own_mark_finder::in_masks(const char* segment, const char* from,
                                      std::size_t& found) const {
    auto offset = static_cast<std::size_t>(from - base_);
    for (std::size_t k = offset / block; k < blocks_; ++k, offset = 0) {
        // Drops the ends before from in the first block; offset is 0 for later ones, which count
        // whole.
        std::uint64_t ends = masks_[k] & (~std::uint64_t{0} << (offset % block));
        // Clearing the lowest bit each time visits the ends in text order.
        for (; ends != 0; ends &= ends - 1) {
            const char* last = base_ + block * k + std::countr_zero(ends);
            if (marks_.ends_at(segment, last, found)) return last + 1;
        }
    }
    return nullptr;
}

const char* own_mark_finder::in_tail(const char* segment, const char* from,
                                     std::size_t& found) const {
    for (const char* last = from; last < end_; ++last) {
        if (marks_.may_end_with(static_cast<unsigned char>(*last)) &&
            marks_.ends_at(segment, last, found)) {
            return last + 1;
        }
    }
    return nullptr;
}

const char* own_marks::find_across(std::string_view held, const char* from, const char* end,
                                   std::size_t& found) const {
    // A window of the held bytes a mark could start in and the first bytes to come.
    char window[2 * longest_mark];
    const std::size_t kept = std::min(held.size(), longest_mark - 1);
    const std::size_t taken = std::min(static_cast<std::size_t>(end - from), longest_mark - 1);
    std::memcpy(window, held.data() + held.size() - kept, kept);
    std::memcpy(window + kept, from, taken);
    // Starts at the first new byte, since the mark must end there or later. If longest_mark is 4
    // and ten bytes are held, kept is 3, and a mark ending at window[4] returns from + 2.
    for (std::size_t last = kept; last < kept + taken; ++last) {
        if (is_last_[static_cast<unsigned char>(window[last])] &&
            ends_at(window, window + last, found)) {
            return from + (last - kept) + 1;
        }
    }
    return nullptr;
}

}  // namespace porope
