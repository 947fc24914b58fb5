// The choice of kernels where the build has no vector kernels: the portable ones, always.
#include <array>

#include "converter/kernels/shift_jis_length.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {

terminator_scan fastest_terminator_scan() {
    return scan_terminators_portable;
}

terminator_scan fastest_utf8_mark_scan() {
    return scan_utf8_marks_portable;
}

std::size_t shift_jis_length(const char* text, std::size_t size) {
    if (const auto count = shift_jis_length_of_well_formed_portable(text, size)) return *count;
    return shift_jis_length_by_character(text, size);
}

std::span<const scan_kernel> terminator_scans() {
    static constexpr std::array<scan_kernel, 1> kernels{{{"portable", scan_terminators_portable}}};
    return kernels;
}

std::span<const scan_kernel> utf8_mark_scans() {
    static constexpr std::array<scan_kernel, 1> kernels{{{"portable", scan_utf8_marks_portable}}};
    return kernels;
}

std::span<const count_kernel> well_formed_counts() {
    static constexpr std::array<count_kernel, 1> kernels{
        {{"portable", shift_jis_length_of_well_formed_portable}}};
    return kernels;
}

}  // namespace porope
