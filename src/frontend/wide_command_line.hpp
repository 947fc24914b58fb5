// The arguments in UTF-8, for the options that take text rather than a file name: on Windows from
// the wide command line, as the system keeps it whatever the ANSI code page; elsewhere the
// arguments themselves, which current terminals give in UTF-8.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace porope {

class utf8_arguments {
  public:
    // args are the program's arguments as main has them.
    explicit utf8_arguments(std::span<const char* const> args);
    // One for each of args; args themselves where the wide command line is not to be had or
    // is split otherwise.
    std::span<const char* const> view() const { return view_; }

  private:
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
    std::span<const char* const> view_;
};

}  // namespace porope
