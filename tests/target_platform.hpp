// Which program the process tests run: the native build, porope.exe under a launcher (Wine),
// whose text streams translate line ends as Windows does, or a cross-built porope under an
// emulator (qemu).
#pragma once

#include <string>
#include <string_view>

namespace porope::test {

#ifdef POROPE_TARGET_WINDOWS
inline constexpr bool target_is_windows = true;
#else
inline constexpr bool target_is_windows = false;
#endif
#ifdef POROPE_TARGET_EMULATED
inline constexpr bool target_is_emulated = true;
#else
inline constexpr bool target_is_emulated = false;
#endif
#ifdef POROPE_LAUNCHER
inline constexpr std::string_view launcher = POROPE_LAUNCHER;
#else
inline constexpr std::string_view launcher = {};
#endif

// An expected output as the program writes it: on Windows every line feed goes out as 0d 0a.
inline std::string as_written(std::string_view text) {
    if (!target_is_windows) return std::string(text);
    std::string written;
    written.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') written.push_back('\r');
        written.push_back(c);
    }
    return written;
}

}  // namespace porope::test
