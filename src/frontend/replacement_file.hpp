// The system's part in replacing the file being read: recognising it under another name,
// creating the temporary file beside it, and putting that file in its place.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace porope {

// input and the file called name are one regular file, whatever the spelling or the link.
bool is_same_file(std::FILE* input, const std::string& name);

struct replacement {
    std::FILE* stream;      // the temporary file, opened for writing like "w"
    std::string temporary;  // its path
    std::string target;     // the file it is to replace, links resolved
};

// An empty temporary file in the directory of the file called name, which is input. Until it
// is renamed or removed here, an interrupt removes it before it ends the process. Returns
// nothing, and leaves no file behind, when it cannot be made or when "w" could not open the
// file called name.
std::optional<replacement> create_replacement(const std::string& name, std::FILE* input);

// The written text reaches the disk before the temporary file takes the target's place.
bool sync_to_disk(std::FILE* stream);

bool replace_with(const std::string& temporary, const std::string& target);

void remove_temporary(const std::string& temporary);

}  // namespace porope
