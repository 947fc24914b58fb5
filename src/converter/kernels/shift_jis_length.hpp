// How many bytes UTF-8 text would take in Shift_JIS, which the read limit counts: 1 for an
// ASCII byte, a half-width katakana and each byte that is not part of well-formed UTF-8, 2 for
// every other character.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace porope {

// The fastest count this processor runs.
std::size_t shift_jis_length(const char* text, std::size_t size);

// The same, character by character: the count of the ill-formed text the others turn down.
std::size_t shift_jis_length_by_character(const char* text, std::size_t size);

// The count of text that is well-formed UTF-8 throughout; nothing for any other.
using well_formed_count = std::optional<std::size_t> (*)(const char* text, std::size_t size);

// A machine word at a time, on any processor.
std::optional<std::size_t> shift_jis_length_of_well_formed_portable(const char* text,
                                                                    std::size_t size);

struct count_kernel {
    const char* name;
    well_formed_count count;
};

// Every count of well-formed text in this build that this processor runs, the portable one
// first and the fastest last.
std::span<const count_kernel> well_formed_counts();

}  // namespace porope
