// Many short texts converted in one call: the texts are read as UTF-8 with the GIL held, all
// converted with it released into one buffer, and made str objects again with it held.
#pragma once

#include <pybind11/pybind11.h>

#include <porope/porope.hpp>

namespace porope_python {

// texts is a list of str or None. Returns (list of str or None, list of the indexes whose text
// held a segment too long: their result is what was converted before that segment). With
// surrogates, a lone surrogate goes to the library as its three bytes, which pass through as
// bytes that are not UTF-8, and comes back as the same surrogate; without, it raises
// UnicodeEncodeError as str.encode does.
pybind11::tuple convert_many(const pybind11::list& texts,
                             const porope::conversion_settings& settings, bool surrogates);

}  // namespace porope_python
