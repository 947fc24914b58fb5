// The UTF-8 scan byte by byte, in a plain loop that the compiler spreads over the vector unit,
// where there is one (mark_blocks_bytes.hpp): a mark's last two bytes found at every place by
// the second bytes of the marks and the last bytes that go with each, then confirmed by the
// first.
#include "converter/kernels/mark_blocks_bytes.hpp"
#include "converter/kernels/mark_blocks_portable.hpp"
#include "converter/kernels/mark_steps.hpp"
#include "converter/kernels/step_scan.hpp"
#include "converter/kernels/terminator_scan.hpp"

namespace porope {

std::uint64_t utf8_mark_candidates_bytes(const char* at) {
    return utf8_candidates_of_block(reinterpret_cast<const unsigned char*>(at));
}

void scan_utf8_marks_bytes(const char* begin, std::size_t blocks, std::uint64_t* masks) {
    scan_by_step<mark_steps::utf8_candidates<utf8_mark_candidates_bytes>>(begin, blocks, masks);
}

}  // namespace porope
