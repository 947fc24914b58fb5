#include "converter/own_marks.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace porope {

own_marks::own_marks(std::vector<mark> marks) : marks_(std::move(marks)) {
    for (std::size_t index = 0; index < marks_.size(); ++index) {
        const auto& bytes = marks_[index].bytes;
        const auto last = static_cast<unsigned char>(bytes.back());
        auto& list = by_last_[last];
        // Longest first; of two with the same bytes the first stays ahead.
        const auto place = std::find_if(list.begin(), list.end(), [&](std::uint8_t other) {
            return marks_[other].bytes.size() < bytes.size();
        });
        list.insert(place, static_cast<std::uint8_t>(index));
        is_last_[last] = true;
        if (marks_[index].line_end) {
            line_end_ = true;
            line_end_ending_ = marks_[index].ending;
        }
    }
    std::size_t lasts = 0;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        if (is_last_[byte]) {
            ++lasts;
            only_last_ = static_cast<int>(byte);
        }
    }
    if (lasts != 1) only_last_ = -1;
}

bool own_marks::ends_at(const char* segment, const char* last, std::size_t& found) const {
    const auto room = static_cast<std::size_t>(last - segment) + 1;
    for (const std::uint8_t index : by_last_[static_cast<unsigned char>(*last)]) {
        const auto& bytes = marks_[index].bytes;
        if (bytes.size() <= room &&
            std::memcmp(last + 1 - bytes.size(), bytes.data(), bytes.size()) == 0) {
            found = index;
            return true;
        }
    }
    return false;
}

const char* own_marks::find(const char* segment, const char* from, const char* end,
                            std::size_t& found) const {
    if (only_last_ >= 0) {
        for (const char* at = from; at < end;) {
            const void* hit = std::memchr(at, only_last_, static_cast<std::size_t>(end - at));
            if (hit == nullptr) return nullptr;
            const char* last = static_cast<const char*>(hit);
            if (ends_at(segment, last, found)) return last + 1;
            at = last + 1;
        }
        return nullptr;
    }
    for (const char* last = from; last < end; ++last) {
        if (is_last_[static_cast<unsigned char>(*last)] && ends_at(segment, last, found)) {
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
    for (std::size_t last = kept; last < kept + taken; ++last) {
        if (is_last_[static_cast<unsigned char>(window[last])] &&
            ends_at(window, window + last, found)) {
            return from + (last - kept) + 1;
        }
    }
    return nullptr;
}

}  // namespace porope
