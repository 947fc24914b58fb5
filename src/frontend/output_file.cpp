#include "frontend/output_file.hpp"

#include <utility>

#include "frontend/replacement_file.hpp"

namespace porope {

output_file::~output_file() {
    if (named_ && stream_ != nullptr) {
        std::fclose(stream_);
        discard();
    }
}

bool output_file::open(const std::optional<std::string>& name, std::FILE* input,
                       std::FILE* standard_out) {
    if (!name) {
        stream_ = standard_out;
    } else if (is_same_file(input, *name)) {
        if (!open_replacement(*name, input)) return false;
    } else {
        stream_ = std::fopen(name->c_str(), "w");
    }
    if (stream_ == nullptr) return false;
    named_ = name.has_value();
    // The converter hands over large blocks itself; a second buffer would only copy them.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
    return true;
}

// Writing into the file being read would destroy it, so the text goes to a temporary file
// that takes the original's place only after a conversion that ended well.
bool output_file::open_replacement(const std::string& name, std::FILE* input) {
    auto made = create_replacement(name, input);
    if (!made) return false;
    stream_ = made->stream;
    temporary_path_ = std::move(made->temporary);
    target_path_ = std::move(made->target);
    return true;
}

bool output_file::close(bool keep) {
    if (stream_ == nullptr) return false;
    bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    if (!named_) return written;
    if (!temporary_path_.empty()) written = written && sync_to_disk(stream_);
    written = std::fclose(stream_) == 0 && written;
    stream_ = nullptr;
    if (temporary_path_.empty()) return written;
    if (written && keep) {
        written = replace_with(temporary_path_, target_path_);
        if (written) temporary_path_.clear();
    }
    discard();
    return written;
}

void output_file::discard() {
    if (!temporary_path_.empty()) remove_temporary(temporary_path_);
    temporary_path_.clear();
}

}  // namespace porope
