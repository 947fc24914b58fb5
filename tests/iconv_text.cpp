/*
 * Converts whole strings with iconv(3), one chunk of output at a time, and offers this for code
 * page 932 and UTF-8 in both directions. Bytes that cannot be converted give nullopt, while a pair
 * of encodings that iconv does not know throws, so a test can tell a character without a code from
 * a system without the encoding.
 */
#include "iconv_text.hpp"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace porope::test {
namespace {

// Closes the descriptor on every way out, the early returns of nullopt included.
struct iconv_closer {
    void operator()(void* descriptor) const { iconv_close(static_cast<iconv_t>(descriptor)); }
};
using iconv_handle = std::unique_ptr<void, iconv_closer>;

iconv_handle open_converter(const char* to, const char* from) {
    const iconv_t descriptor = iconv_open(to, from);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv's documented failure value
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    return iconv_handle(descriptor);
}

}  // namespace

std::optional<std::string> iconv_convert(const char* to, const char* from, std::string_view bytes) {
    const iconv_handle converter = open_converter(to, from);
    std::string input(bytes);
    std::string output;
    char* in = input.data();
    std::size_t in_left = input.size();
    std::array<char, 256> chunk{};
    const auto convert_into_chunk = [&](char** from_bytes, std::size_t* from_left) {
        char* out = chunk.data();
        std::size_t out_left = chunk.size();
        const std::size_t result = iconv(converter.get(), from_bytes, from_left, &out, &out_left);
        // Saved at once, because the append below may allocate and change errno.
        const int error = errno;
        output.append(chunk.data(), chunk.size() - out_left);
        return result != static_cast<std::size_t>(-1) ? 0 : error;
    };
    // E2BIG means only that the chunk is full: iconv has moved in and in_left forward, and the
    // next turn goes on from there. Output of 600 single-byte characters takes three turns, of
    // 256, 256 and 88 bytes.
    for (int error = E2BIG; error != 0;) {
        error = convert_into_chunk(&in, &in_left);
        if (error != 0 && error != E2BIG) return std::nullopt;
    }
    // Null input writes out whatever shift state the target encoding still holds.
    if (convert_into_chunk(nullptr, nullptr) != 0) return std::nullopt;
    return output;
}

std::optional<std::string> cp932_to_utf8(std::string_view bytes) {
    return iconv_convert("UTF-8", "CP932", bytes);
}

std::optional<std::string> utf8_to_cp932(std::string_view bytes) {
    return iconv_convert("CP932", "UTF-8", bytes);
}

}  // namespace porope::test
