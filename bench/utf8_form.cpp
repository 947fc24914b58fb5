#include "utf8_form.hpp"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "converter/tables/cp932_characters.hpp"

namespace porope::bench {

utf8_former::utf8_former() : cd_(iconv_open("UTF-8", "CP932")) {
    if (cd_ == reinterpret_cast<void*>(-1)) throw std::runtime_error("iconv lacks CP932");
}

utf8_former::~utf8_former() {
    iconv_close(static_cast<iconv_t>(cd_));
}

void utf8_former::convert(std::string_view shift_jis, std::string& out) {
    std::string in = carry_;
    in.append(shift_jis);
    carry_.clear();
    char* in_at = in.data();
    std::size_t in_left = in.size();
    char buffer[4096];
    while (in_left > 0) {
        char* out_at = buffer;
        std::size_t out_left = sizeof buffer;
        const auto result = iconv(static_cast<iconv_t>(cd_), &in_at, &in_left, &out_at, &out_left);
        out.append(buffer, static_cast<std::size_t>(out_at - buffer));
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno == EINVAL) {  // cut off at the end of the piece
            carry_.assign(in_at, in_left);
            break;
        }
        if (errno == EILSEQ) {
            // A double-byte code that code page 932 leaves unassigned goes whole, so that its
            // trail byte is not read as the lead of the next character.
            const bool pair = is_cp932_lead(static_cast<unsigned char>(*in_at)) && in_left >= 2;
            in_at += pair ? 2 : 1;
            in_left -= pair ? 2 : 1;
        }
    }
}

std::string utf8_form(std::string_view shift_jis) {
    std::string text;
    text.reserve(shift_jis.size() * 3 / 2);
    utf8_former former;
    former.convert(shift_jis, text);
    return text;
}

}  // namespace porope::bench
