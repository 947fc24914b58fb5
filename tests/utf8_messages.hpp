// The command's messages as UTF-8 text, for the expectations of the process tests; the Shift_JIS
// ones are the same text in code page 932.
#pragma once

#include <string>

namespace porope::test {

inline std::string no_such_option(const std::string& ending) {
    return "★ そんなオプションしらない" + ending + "…。\n   ヘルプを確認するといい" + ending +
           "。\n   command : porope -help\n";
}
inline std::string bad_argument_count(const std::string& ending) {
    return "★ 引数の数がおかしい" + ending + "…。\n   ヘルプを確認するといい" + ending +
           "。\n   command : porope -help\n";
}
inline std::string file_not_found(const std::string& ending) {
    return "★ 指定のファイルが見つからない" + ending +
           "…。\n   ファイル名を確認してもう一度やってほしい" + ending + "。\n";
}
inline std::string abnormal_end(const std::string& ending) {
    return "★ 異常終了した" + ending + "…。\n";
}
inline std::string bad_ending(const std::string& ending) {
    return "★ その語尾は使えない" + ending +
           "…。\n   語尾は16文字までの、この文字コードで書ける文字にしてほしい" + ending + "。\n";
}

inline std::string bad_style(const std::string& ending, const std::string& line,
                             const std::string& reason) {
    return "★ その口調は使えない" + ending + "…。\n   " + line + "行目: " + reason + ending +
           "。\n";
}

}  // namespace porope::test
