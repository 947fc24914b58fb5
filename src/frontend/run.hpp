// One run of the program, from the command line to the exit status.
#pragma once

#include <cstdio>
#include <span>

#include "converter/work_area.hpp"
#include "frontend/run_settings.hpp"

namespace porope {

struct standard_streams {
    std::FILE* in;
    std::FILE* out;  // converted text by default, and every message
};

// Read blocks of this size.
inline constexpr std::size_t io_block_size = std::size_t{256} * 1024;
// The output goes out in whole read blocks when a block's text, with its endings, fits here
// behind the part block kept from the last write and the unfinished segment. Text with a mark
// every 4 bytes grows 1.83 times; the more room beyond that, the less often the kept part
// block has to move to the front, and the more memory the run takes.
inline constexpr std::size_t output_block_size = 4 * io_block_size;

// The buffers of a run: the blocks it reads and writes, each on a page boundary.
work_area command_work_area(text_encoding encoding);

// Parses args and runs the conversion. The exit status is 0 on every path.
int run(std::span<const char* const> args, standard_streams streams);
// The same, with an ending's text taken from utf8_args, the same arguments in UTF-8.
int run(std::span<const char* const> args, std::span<const char* const> utf8_args,
        standard_streams streams);

// The run after the options: input, output, buffers, conversion, report, release.
void run_conversion(const run_settings& settings, standard_streams streams);

}  // namespace porope
