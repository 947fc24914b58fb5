// The kernels the converter runs: the last, fastest, of each list that the processor's choice
// file gives, so that the choice is made in one place and the tests and the benchmark see it.
#include <cstring>

#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/zero_search.hpp"

namespace porope {

terminator_scan fastest_terminator_scan() {
    static const terminator_scan chosen = terminator_scans().back().scan;
    return chosen;
}

terminator_scan fastest_utf8_mark_scan() {
    static const terminator_scan chosen = utf8_mark_scans().back().scan;
    return chosen;
}

// Well-formed text, all there is in the long segments of ordinary prose, is counted a block at
// a time; anything else character by character.
std::size_t shift_jis_length(const char* text, std::size_t size) {
    static const well_formed_count chosen = well_formed_counts().back().count;
    if (const auto count = chosen(text, size)) return *count;
    return shift_jis_length_by_character(text, size);
}

const char* find_zero_portable(const char* data, std::size_t size) {
    return static_cast<const char*>(std::memchr(data, 0, size));
}

const char* find_zero(const char* data, std::size_t size) {
    static const zero_search chosen = zero_searches().back().search;
    return chosen(data, size);
}

}  // namespace porope
