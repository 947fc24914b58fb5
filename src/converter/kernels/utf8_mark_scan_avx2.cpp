// Compiled for AVX2 and run only where the processor has it. Everything here but the one
// exported function has internal linkage, so no code built for AVX2 can stand in for a
// shared inline function elsewhere.
#include "converter/kernels/mark_blocks_avx2.hpp"
#include "converter/kernels/terminator_scan.hpp"
#include "converter/kernels/x86_kernels.hpp"

namespace porope {

void scan_utf8_marks_avx2(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        masks[k] = avx2_blocks::utf8_mark_starts_64(begin + scan_width * k);
    }
}

}  // namespace porope
