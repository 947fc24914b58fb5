#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "frontend/utf16_text.hpp"
#include "frontend/wide_command_line.hpp"

namespace porope {
namespace {

struct local_free {
    void operator()(LPWSTR* words) const { LocalFree(words); }
};

}  // namespace

utf8_arguments::utf8_arguments(std::span<const char* const> args) : view_(args) {
    int count = 0;
    const std::unique_ptr<LPWSTR, local_free> words(CommandLineToArgvW(GetCommandLineW(), &count));
    // The C runtime splits the ANSI line by its own rules; where they differ from the system's,
    // the arguments would not line up, so the ANSI ones stand.
    if (!words || static_cast<std::size_t>(count) != args.size()) return;
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    for (int i = 0; i < count; ++i) {
        const auto* word = reinterpret_cast<const char16_t*>(words.get()[i]);
        texts_.push_back(utf8_from_utf16(word));
    }
    for (const auto& text : texts_) pointers_.push_back(text.c_str());
    view_ = pointers_;
}

}  // namespace porope
