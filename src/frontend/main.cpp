/*
 * Passes run the arguments both as received and as utf8_args gives them, with stdin and stdout.
 */
#include <cstdio>

#include "frontend/run.hpp"
#include "frontend/wide_command_line.hpp"

int main(int argc, char** argv) {
    const std::span<const char* const> args{argv, static_cast<std::size_t>(argc)};
    const porope::utf8_arguments utf8_args(args);
    return porope::run(args, utf8_args.view(), {stdin, stdout});
}
