// A scan kernel made of a copy loop's step: every block's candidates, each confirmed where the
// step may find places that are no mark's, so that the tests hold the step itself to the
// reference.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converter/kernels/swar.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {

template <typename step>
inline void scan_by_step(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        const char* const at = begin + scan_width * k;
        std::uint64_t starts = step::candidates(at);
        if constexpr (step::confirms) {
            starts = swar::confirmed(starts, [at](int i) { return step::confirm(at + i); });
        }
        masks[k] = starts;
    }
}

}  // namespace porope
