// The kernels for NEON on 64-bit ARM, built only where the build has vector kernels and the
// processor's vector unit: the scans over the copy loop's NEON step.
#pragma once

#include <cstddef>
#include <cstdint>

namespace porope {

void scan_terminators_neon(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_utf8_marks_neon(const char* begin, std::size_t blocks, std::uint64_t* masks);

}  // namespace porope
