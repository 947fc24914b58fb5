// Where the converted text goes: standard output, or the named file opened with "w". When the
// named file is the very file being read, the text goes to a temporary file beside it instead,
// which replaces it only after a conversion that ended well.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace porope {

class output_file {
  public:
    output_file() = default;
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    ~output_file();  // an unfinished temporary file is removed

    // input is the stream being converted. Returns false when the output cannot be opened.
    bool open(const std::optional<std::string>& name, std::FILE* input, std::FILE* standard_out);
    std::FILE* stream() const { return stream_; }

    // Writes out and closes a named file; a replacing temporary file takes the original's place
    // only when keep is true. Returns false when a flush, close or rename failed.
    bool close(bool keep);

  private:
    bool open_replacement(const std::string& name, std::FILE* input);
    void discard();

    std::FILE* stream_ = nullptr;
    bool named_ = false;
    std::string temporary_path_;  // set while a replacement is being written
    std::string target_path_;
};

}  // namespace porope
