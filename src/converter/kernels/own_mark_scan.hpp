// Finding where a style's own marks may end, 64 bytes at a time: by the last byte of each mark
// and the byte before it, which tell marks from the rest of the text nearly always. A found
// place is confirmed by a compare of the whole mark.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace porope {

// The last two bytes of each mark (its last alone for a mark of one byte), as the kernels take
// them.
struct own_mark_bytes {
    static constexpr std::size_t most_pairs = 18;  // 16 marks and the two line ends
    struct pair {
        std::uint8_t last;
        std::uint8_t before;
        bool single;  // a mark of one byte: its last byte alone tells
    };
    std::array<pair, most_pairs> pairs{};
    std::size_t pair_count = 0;
    // The same as the vector kernels take them: each byte that ends a mark of one byte, and
    // for each byte before the last, the last bytes that may follow it.
    std::array<std::uint8_t, most_pairs> single_lasts{};
    std::size_t single_count = 0;
    struct before_group {
        std::uint8_t before;
        std::array<std::uint8_t, most_pairs> lasts;
        std::size_t last_count;
    };
    std::array<before_group, most_pairs> groups{};
    std::size_t group_count = 0;
    // For the portable kernel: by byte value, the pairs (as bits) that end in it, and those
    // whose byte before the last it is; the pairs of one byte, which need no byte before.
    std::array<std::uint32_t, 256> last_of{};
    std::array<std::uint32_t, 256> before_of{};
    std::uint32_t singles = 0;

    explicit own_mark_bytes(std::span<const std::string_view> marks);

  private:
    void group_pairs();
};

// Bit i of masks[k] is set where a mark may end at begin[64 * k + i]. Reads begin[0] up to
// begin[64 * blocks - 1] only: at the first byte the byte before is taken to match.
using own_mark_scan = void (*)(const char* begin, std::size_t blocks, const own_mark_bytes& marks,
                               std::uint64_t* masks);

void scan_own_marks_portable(const char* begin, std::size_t blocks, const own_mark_bytes& marks,
                             std::uint64_t* masks);
#ifdef POROPE_X86_KERNELS
void scan_own_marks_avx2(const char* begin, std::size_t blocks, const own_mark_bytes& marks,
                         std::uint64_t* masks);
#endif

struct own_mark_scan_kernel {
    const char* name;
    own_mark_scan scan;
};

// Every scan of this build that this processor runs, the portable one first, the fastest last.
std::span<const own_mark_scan_kernel> own_mark_scans();

}  // namespace porope
