/*
 * Asks Linux to back the aligned 2 MiB stretches inside a big enough block with huge pages.
 */
#include <cstdint>

#include "porope/porope.hpp"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace porope {

void advise_large_pages(char* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t large_page = std::size_t{2} << 20;
    if (size < 4 * large_page) return;
    // The whole large pages inside the block.
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    // The outer remainder keeps an aligned address in place: 5 MiB moves up by 1 MiB, 4 MiB by 0.
    char* const first = data + (large_page - address % large_page) % large_page;
    char* const last = data + size - (address + size) % large_page;
    // Only advice, so a failure is ignored.
    if (last > first) madvise(first, static_cast<std::size_t>(last - first), MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace porope
