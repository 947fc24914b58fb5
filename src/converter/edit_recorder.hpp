// The edits of one conversion of a text held in memory, told by the converter segment by
// segment, in the input's own offsets.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "converter/ending_rewriter.hpp"
#include "porope/porope.hpp"

namespace porope {

// The converter sees the input without its 00 bytes; the recorder counts the segments written
// so far in that text and walks the input alongside, so every 00 byte is found once, in order.
class edit_recorder {
  public:
    edit_recorder(std::string_view input, std::vector<text_edit>& edits)
        : input_(input), edits_(edits), next_zero_(zero_from(0)) {}

    // The next segment, of size bytes, is written unchanged.
    void passed(std::size_t size) { written_ += size; }
    // The next segment is written as pieces. A replacement that the stripped chain starts with
    // (そうかしら → そうか) stays out of the edit, so the edit changes only what changed.
    void rewritten(std::string_view segment, const rewritten_segment& pieces);
    // The conversion has ended, after the segments written: at the end of the input, or in
    // front of a segment that outgrew the limit. Returns where the input not converted starts.
    std::size_t finish(bool stopped_early);

  private:
    std::size_t zero_from(std::size_t at) const;
    // Walks over count bytes that are not 00; the 00 bytes on the way are dropped, or, inside
    // an edit, taken by it.
    void walk(std::size_t count, bool drop_zeros);
    // Drops the 00 bytes right at the walk.
    void drop_zeros_here();
    void drop_zero();

    std::string_view input_;
    std::vector<text_edit>& edits_;
    std::size_t written_ = 0;  // bytes of the segments written, 00 bytes not counted
    std::size_t at_ = 0;       // how far the input is walked
    std::size_t walked_ = 0;   // the bytes of input_[0, at_) that are not 00
    std::size_t next_zero_;    // the first 00 byte at at_ or after it, or the input's size
};

}  // namespace porope
