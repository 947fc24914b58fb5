// The UTF-8 form of generated Shift_JIS text, for the benchmarks of the UTF-8 mode: the same
// text, so that both modes can be measured against the copy of their own bytes.
#pragma once

#include <string>
#include <string_view>

namespace porope::bench {

// Converts Shift_JIS text to UTF-8 piece by piece, as the C library's iconv(3) reads code page
// 932. Bytes that spell no character of it are left out, as iconv -c does (an unassigned
// double-byte code as a whole); a character split between two pieces is kept for the next one.
class utf8_former {
  public:
    utf8_former();
    ~utf8_former();
    utf8_former(const utf8_former&) = delete;
    utf8_former& operator=(const utf8_former&) = delete;

    void convert(std::string_view shift_jis, std::string& out);

  private:
    void* cd_;
    std::string carry_;  // the start of a character that the last piece cut off
};

std::string utf8_form(std::string_view shift_jis);

}  // namespace porope::bench
