// The module's arguments in the library's terms, and the library's answers in the module's.
// The Python layer has checked the names already; these functions see indexes and flags.
#pragma once

#include <porope/porope.hpp>

namespace porope_python {

porope::conversion_settings settings_of(bool utf8, int ending, bool katakana);

// True for a normal end, false for a segment too long; a conversion in memory can neither fail
// to read nor to write, so those ends throw.
bool ended_normally(porope::conversion_end end);

}  // namespace porope_python
