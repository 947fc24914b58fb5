// The kernels for x86-64 processors, built only where the build has vector kernels: SSE2,
// which every x86-64 processor has, and AVX2, which is asked for at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace porope {

void scan_terminators_sse2(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_terminators_avx2(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_utf8_marks_sse2(const char* begin, std::size_t blocks, std::uint64_t* masks);
void scan_utf8_marks_avx2(const char* begin, std::size_t blocks, std::uint64_t* masks);
std::optional<std::size_t> shift_jis_length_of_well_formed_avx2(const char* text, std::size_t size);
const char* find_zero_avx2(const char* data, std::size_t size);

// AVX2, and the BMI1 and POPCNT instructions that the AVX2 copy loop uses beside it.
bool processor_has_avx2();

}  // namespace porope
