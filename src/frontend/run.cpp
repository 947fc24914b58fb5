#include "frontend/run.hpp"

#include <csignal>

#include <sys/stat.h>

#include "converter/segment_converter.hpp"
#include "frontend/file_streams.hpp"
#include "frontend/messages.hpp"
#include "frontend/options.hpp"
#include "frontend/output_file.hpp"

namespace porope {
namespace {

// A reader that went away is a failed write like any other, not a reason to be killed.
void ignore_broken_pipe() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool is_directory(std::FILE* stream) {
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode);
}

// The named file, or standard input; nullptr when the file cannot be opened for reading.
// A directory opens on some systems but holds no text to read.
std::FILE* open_input(const run_settings& settings, std::FILE* standard_in) {
    if (!settings.input_name) return standard_in;
    std::FILE* stream = std::fopen(settings.input_name->c_str(), "r");
    if (stream != nullptr && is_directory(stream)) {
        std::fclose(stream);
        return nullptr;
    }
    return stream;
}

}  // namespace

work_area command_work_area(text_encoding encoding) {
    return work_area(encoding, io_block_size, output_block_size);
}

int run(std::span<const char* const> args, standard_streams streams) {
    return run(args, args, streams);
}

int run(std::span<const char* const> args, std::span<const char* const> utf8_args,
        standard_streams streams) {
    ignore_broken_pipe();
    run_settings settings;
    if (parse_options(args, utf8_args, settings, streams.out)) run_conversion(settings, streams);
    return 0;
}

void run_conversion(const run_settings& settings, standard_streams streams) {
    std::FILE* input = open_input(settings, streams.in);
    if (input == nullptr) {
        show_message(MSG_FILE_NOT_FOUND, settings, streams.out);
        return;
    }
    output_file output;
    // An output that cannot be opened ends the run without a message.
    if (!output.open(settings.output_name, input, streams.out)) return;
    work_area work = command_work_area(settings.encoding);
    if (!work.allocated()) {
        show_message(MSG_OUT_OF_MEMORY, settings, streams.out);
        return;
    }

    file_source source(input);
    file_writer writer(output.stream());
    const auto conversion = conversion_settings_of(settings);
    const auto end = convert_stream(source, writer, conversion, work.buffers());
    work.release();
    // The input is closed first, as Windows cannot replace a file that is still open, and the
    // output before the report, so that a failure found only then is reported.
    if (input != streams.in) std::fclose(input);
    const bool written = output.close(end == stream_end::normal);
    if (end != stream_end::normal || !written) {
        show_message(MSG_ABNORMAL_END, settings, streams.out);
    }
}

}  // namespace porope
