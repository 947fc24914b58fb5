// The scans with WebAssembly SIMD128, made of the copy loop's steps.
#include "converter/kernels/mark_blocks_simd128.hpp"
#include "converter/kernels/simd128_kernels.hpp"
#include "converter/kernels/step_scan.hpp"

namespace porope {

void scan_terminators_simd128(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    scan_by_step<simd128_blocks::shift_jis_step>(begin, blocks, masks);
}

void scan_utf8_marks_simd128(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    scan_by_step<simd128_blocks::utf8_step>(begin, blocks, masks);
}

}  // namespace porope
