// Finding the first 00 byte of a block, which the converter drops: text has none as a rule, so
// this is a pass over every byte that nearly always finds nothing.
#pragma once

#include <cstddef>
#include <span>

namespace porope {

// The first 00 byte of the size bytes at data, or nullptr.
using zero_search = const char* (*)(const char* data, std::size_t size);

// The C library's memchr, on any processor.
const char* find_zero_portable(const char* data, std::size_t size);

// The fastest search this processor runs, chosen once: the last of the list below.
const char* find_zero(const char* data, std::size_t size);

struct zero_search_kernel {
    const char* name;
    zero_search search;
};

// Every search of this build that this processor runs, the portable one first and the fastest
// last.
std::span<const zero_search_kernel> zero_searches();

}  // namespace porope
