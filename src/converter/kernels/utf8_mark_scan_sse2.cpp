// SSE2, which every x86-64 processor has: the scan where AVX2 is missing, made of the copy
// loop's SSE2 step.
#include "converter/kernels/mark_blocks_sse2.hpp"
#include "converter/kernels/step_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {

void scan_utf8_marks_sse2(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    scan_by_step<sse2_blocks::utf8_step>(begin, blocks, masks);
}

}  // namespace porope
