/*
 * Turns segments, counted without the input's 00 bytes, into edits at the input's own offsets.
 * Passed segments only raise a count; the input is walked when a segment is rewritten or the
 * conversion finishes. Segments must therefore be told in text order and finish called last, which
 * keeps the edits ascending and apart.
 */
#include "converter/edit_recorder.hpp"

#include <cstring>
#include <string>

namespace porope {

void edit_recorder::rewritten(std::string_view segment, const rewritten_segment& pieces) {
    const std::size_t kept = pieces.kept.size();
    const auto chain = segment.substr(kept, segment.size() - kept - pieces.terminator.size());
    const bool keeps_replacement = chain.substr(0, pieces.replacement.size()) == pieces.replacement;
    const auto unchanged = keeps_replacement ? kept + pieces.replacement.size() : kept;
    walk(written_ + unchanged - walked_, true);
    // The walk stops in front of a 00 byte that follows its last counted byte; dropped here, it
    // stays outside the edit.
    drop_zeros_here();
    const std::size_t start = at_;
    // With 6 kept bytes and そうかしら giving そうか in UTF-8, unchanged is 6 + 9 = 15, and this walks 6 +
    // 15 - 15 = 6 bytes, しら.
    walk(kept + chain.size() - unchanged, false);
    written_ += segment.size();
    std::string text;
    if (!keeps_replacement) {
        text.reserve(pieces.replacement.size() + pieces.ending.size());
        text.append(pieces.replacement);
    }
    text.append(pieces.ending);
    edits_.push_back({start, at_, std::move(text)});
}

std::size_t edit_recorder::finish(bool stopped_early) {
    if (!stopped_early) {
        // The bytes between the remaining 00 bytes stay as they are, so at_ can jump and walked_
        // is left behind.
        while (next_zero_ != input_.size()) {
            at_ = next_zero_;
            drop_zero();
        }
        return input_.size();
    }
    walk(written_ - walked_, true);
    drop_zeros_here();
    return at_;
}

std::size_t edit_recorder::zero_from(std::size_t at) const {
    // An empty view may hold no pointer, which memchr must not get.
    if (at == input_.size()) return at;
    const void* zero = std::memchr(input_.data() + at, 0, input_.size() - at);
    return zero != nullptr
               ? static_cast<std::size_t>(static_cast<const char*>(zero) - input_.data())
               : input_.size();
}

void edit_recorder::walk(std::size_t count, bool drop_zeros) {
    while (next_zero_ - at_ < count) {
        count -= next_zero_ - at_;
        walked_ += next_zero_ - at_;
        at_ = next_zero_;
        if (drop_zeros) {
            drop_zero();
        } else {
            next_zero_ = zero_from(++at_);
        }
    }
    at_ += count;
    walked_ += count;
}

void edit_recorder::drop_zeros_here() {
    while (at_ == next_zero_ && at_ != input_.size()) drop_zero();
}

// The 00 byte at at_ goes.
void edit_recorder::drop_zero() {
    edits_.push_back({at_, at_ + 1, {}});
    next_zero_ = zero_from(++at_);
}

}  // namespace porope
