// A large result takes a page fault for every 4 KiB written, which costs about as much as
// converting them; where the system has 2 MiB pages on request, the result asks for them.
#pragma once

#include <cstddef>

namespace porope_python {

// Only advice: where it is refused or unknown, the pages stay the ordinary ones.
void ask_for_large_pages(char* data, std::size_t size);

}  // namespace porope_python
