/*
 * Decodes code page 932 bytes to UTF-8 with a single iconv(3) call and throws unless the whole
 * input was taken.
 */
#include "cp932_iconv.hpp"

#include <iconv.h>

#include <stdexcept>

namespace porope::test {

std::string cp932_to_utf8(std::string_view shift_jis) {
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 in iconv");
    std::string in(shift_jis);
    // No UTF-8 character is longer than four bytes, so one call has room enough; the extra four
    // keep the buffer from being empty.
    std::string out(4 * in.size() + 4, '\0');
    char* in_at = in.data();
    std::size_t in_left = in.size();
    char* out_at = out.data();
    std::size_t out_left = out.size();
    const auto result = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || in_left != 0) {
        throw std::runtime_error("iconv cannot decode the bytes");
    }
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace porope::test
