#include "converter/kernels/own_mark_scan.hpp"

#include <algorithm>

#ifdef POROPE_X86_KERNELS
#include "converter/kernels/x86_kernels.hpp"
#endif

namespace porope {

own_mark_bytes::own_mark_bytes(std::span<const std::string_view> marks) {
    for (const auto mark : marks) {
        if (mark.empty() || pair_count == most_pairs) continue;
        const auto last = static_cast<std::uint8_t>(mark.back());
        const bool single = mark.size() == 1;
        const auto before =
            single ? std::uint8_t{0} : static_cast<std::uint8_t>(mark[mark.size() - 2]);
        const std::uint32_t bit = std::uint32_t{1} << pair_count;
        pairs[pair_count++] = {last, before, single};
        last_of[last] |= bit;
        if (single) {
            singles |= bit;
        } else {
            before_of[before] |= bit;
        }
    }
    group_pairs();
}

// A last byte that ends a mark of one byte needs no byte before it: the longer marks that end in
// it (CR LF beside LF) are found with it. Each other last byte goes with the bytes before it.
void own_mark_bytes::group_pairs() {
    std::array<bool, 256> single{};
    for (std::size_t p = 0; p < pair_count; ++p) {
        if (!pairs[p].single || single[pairs[p].last]) continue;
        single[pairs[p].last] = true;
        single_lasts[single_count++] = pairs[p].last;
    }
    for (std::size_t p = 0; p < pair_count; ++p) {
        const auto& pair = pairs[p];
        if (pair.single || single[pair.last]) continue;
        std::size_t g = 0;
        while (g < group_count && groups[g].before != pair.before) ++g;
        if (g == group_count) groups[group_count++] = {pair.before, {}, 0};
        auto& group = groups[g];
        auto* const lasts_end = group.lasts.begin() + group.last_count;
        if (std::find(group.lasts.begin(), lasts_end, pair.last) == lasts_end) {
            group.lasts[group.last_count++] = pair.last;
        }
    }
}

// A table lookup a byte: the pairs its byte ends, and those the byte before it begins.
void scan_own_marks_portable(const char* begin, std::size_t blocks, const own_mark_bytes& marks,
                             std::uint64_t* masks) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(begin);
    std::uint32_t before = ~std::uint32_t{0};  // the byte before the first is taken to match
    for (std::size_t k = 0; k < blocks; ++k) {
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < 64; ++i) {
            const unsigned char byte = bytes[64 * k + i];
            const std::uint32_t ends = marks.last_of[byte] & (before | marks.singles);
            mask |= std::uint64_t{ends != 0} << i;
            before = marks.before_of[byte];
        }
        masks[k] = mask;
    }
}

std::span<const own_mark_scan_kernel> own_mark_scans() {
    static const own_mark_scan_kernel kernels[] = {
        {"portable", scan_own_marks_portable},
#ifdef POROPE_X86_KERNELS
        {"avx2", scan_own_marks_avx2},
#endif
    };
#ifdef POROPE_X86_KERNELS
    static const bool avx2 = processor_has_avx2();
    return std::span<const own_mark_scan_kernel>(kernels).first(avx2 ? 2 : 1);
#else
    return kernels;
#endif
}

}  // namespace porope
