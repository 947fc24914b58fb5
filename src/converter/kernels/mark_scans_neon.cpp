// The scans with NEON on 64-bit ARM, made of the copy loop's steps.
#include "converter/kernels/mark_blocks_neon.hpp"
#include "converter/kernels/neon_kernels.hpp"
#include "converter/kernels/step_scan.hpp"

namespace porope {

void scan_terminators_neon(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    scan_by_step<neon_blocks::shift_jis_step>(begin, blocks, masks);
}

void scan_utf8_marks_neon(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    scan_by_step<neon_blocks::utf8_step>(begin, blocks, masks);
}

}  // namespace porope
