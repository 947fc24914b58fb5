// The text of -f: a style that comes with porope by its id, or a file the user wrote.
#pragma once

#include <optional>
#include <string>

namespace porope {

// The file's bytes; none when it cannot be opened or read. A file larger than a style may be
// is read only that far and one byte more, so that the parser tells it too large, and a
// device that never ends does not keep the walk.
std::optional<std::string> read_style_file(const std::string& name);

}  // namespace porope
