#include <cstdio>

#include "frontend/run.hpp"

int main(int argc, char** argv) {
    return porope::run({argv, static_cast<std::size_t>(argc)}, {stdin, stdout});
}
