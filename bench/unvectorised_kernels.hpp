// The portable kernels built a second time, without the compiler's vectoriser, under names of
// their own (bench/CMakeLists.txt renames them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace porope {

void scan_terminators_words_unvectorised(const char* begin, std::size_t blocks,
                                         std::uint64_t* masks);
void scan_terminators_bytes_unvectorised(const char* begin, std::size_t blocks,
                                         std::uint64_t* masks);
void scan_utf8_marks_words_unvectorised(const char* begin, std::size_t blocks,
                                        std::uint64_t* masks);
void scan_utf8_marks_bytes_unvectorised(const char* begin, std::size_t blocks,
                                        std::uint64_t* masks);
std::optional<std::size_t> shift_jis_length_of_well_formed_unvectorised(const char* text,
                                                                        std::size_t size);

}  // namespace porope
