// Converts standard input to standard output with the ending ニャン, and tells on standard
// error how the conversion ended; a conversion that did not end normally gives status 1.
#include <porope/porope.hpp>

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);  // buffered streams, so the text is read in blocks
    const porope::conversion_settings settings{porope::cat_ending::nyan, porope::kana::katakana};
    const auto end = porope::convert(std::cin, std::cout, settings);
    if (end == porope::conversion_end::normal) return 0;

    // A text in memory converts the same way: here, the report itself.
    const auto report =
        porope::convert("\x95\xcf\x8a\xb7\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xbd\x81\x42\n",
                        settings);  // 変換に失敗した。
    std::cerr.write(report.text.data(), static_cast<std::streamsize>(report.text.size()));
    return 1;
}
