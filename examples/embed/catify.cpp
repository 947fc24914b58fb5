// Converts standard input to standard output with the ending ニャン, Shift_JIS text by default
// or UTF-8 text with -u, and tells on standard error how the conversion ended; a conversion
// that did not end normally gives status 1.
#include <porope/porope.hpp>

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);  // buffered streams, so the text is read in blocks
    porope::conversion_settings settings{porope::cat_ending::nyan, porope::kana::katakana};
    if (argc > 1 && std::string_view(argv[1]) == "-u") {
        settings.encoding = porope::text_encoding::utf8;
    }
    const auto end = porope::convert(std::cin, std::cout, settings);
    if (end == porope::conversion_end::normal) return 0;

    // A text in memory converts the same way: here, the report itself.
    const auto report = porope::convert(
        settings.encoding == porope::text_encoding::utf8
            ? "\xe5\xa4\x89\xe6\x8f\x9b\xe3\x81\xab\xe5\xa4\xb1\xe6\x95\x97\xe3\x81\x97\xe3\x81\x9f"
              "\xe3\x80\x82\n"
            : "\x95\xcf\x8a\xb7\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xbd\x81\x42\n",
        settings);  // 変換に失敗した。
    std::cerr.write(report.text.data(), static_cast<std::streamsize>(report.text.size()));
    return 1;
}
