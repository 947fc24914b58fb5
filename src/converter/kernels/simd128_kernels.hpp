// The kernels for WebAssembly SIMD128, built only where the build has vector kernels and the
// module is built for SIMD128: the scans over the copy loop's SIMD128 step.
#pragma once

#include <cstddef>
#include <cstdint>

namespace porope {

void scan_terminators_simd128(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_utf8_marks_simd128(const char* begin, std::size_t blocks, std::uint64_t* masks);

}  // namespace porope
