// The Shift_JIS scan byte by byte, in a plain loop that the compiler spreads over the vector
// unit, where there is one (mark_blocks_bytes.hpp).
#include "converter/kernels/mark_blocks_bytes.hpp"
#include "converter/kernels/mark_blocks_portable.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {

std::uint64_t terminator_starts_bytes(const char* at) {
    return terminator_starts_of_block(reinterpret_cast<const unsigned char*>(at));
}

void scan_terminators_bytes(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        masks[k] = terminator_starts_bytes(begin + scan_width * k);
    }
}

}  // namespace porope
