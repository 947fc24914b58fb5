/*
 * Lays out the three buffers by rounding each up to whole pages, then takes their sum in one
 * allocation. A failed allocation leaves storage_ null, so allocated() has to be checked before
 * buffers() is used.
 */
#include "converter/work_area.hpp"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace porope {
namespace {

// Needs a nonzero unit; 4097 in units of 4096 gives 8192, and 0 stays 0.
std::size_t round_up(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

std::size_t asked_page_size() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const auto page = static_cast<std::size_t>(info.dwPageSize);
#else
    const long asked = sysconf(_SC_PAGESIZE);
    const auto page = asked > 0 ? static_cast<std::size_t>(asked) : 0;
#endif
    // A power of two, as aligned allocation needs; 4 KiB where the system does not say.
    return page != 0 && (page & (page - 1)) == 0 ? page : 4096;
}

}  // namespace

std::size_t system_page_size() {
    static const std::size_t page = asked_page_size();
    return page;
}

// The offsets are computed from page_ and segment_, so those must stay declared first. With
// 4096-byte pages, a 48855-byte segment puts the input at 49152.
work_area::work_area(text_encoding encoding, std::size_t input_block, std::size_t output_block)
    : page_(system_page_size()),
      segment_(segment_buffer_size(encoding)),
      input_block_(input_block),
      output_block_(output_block),
      input_at_(round_up(segment_, page_)),
      output_at_(input_at_ + round_up(input_block, page_)) {
    storage_ = static_cast<char*>(::operator new (output_at_ + round_up(output_block, page_),
                                                  std::align_val_t{page_}, std::nothrow));
}

void work_area::release() {
    if (storage_ == nullptr) return;
    ::operator delete (storage_, std::align_val_t{page_});
    // Makes the destructor harmless after an early release.
    storage_ = nullptr;
}

}  // namespace porope
