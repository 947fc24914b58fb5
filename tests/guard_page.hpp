// Bytes that end right where a page that may not be read begins, so that a kernel that reads
// past the bytes it was given ends the test.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace porope::test {

class guard_page {
  public:
    guard_page()
        : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          pages_(mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1,
                      0)) {
        if (pages_ == MAP_FAILED || mprotect(guard(), page_, PROT_NONE) != 0) pages_ = nullptr;
    }
    ~guard_page() {
        if (pages_ != nullptr) munmap(pages_, 2 * page_);
    }
    guard_page(const guard_page&) = delete;
    guard_page& operator=(const guard_page&) = delete;

    bool ready() const { return pages_ != nullptr; }
    // A copy of bytes, at most a page, that ends at the guard.
    std::string_view place(std::string_view bytes) {
        char* const start = guard() - bytes.size();
        std::memcpy(start, bytes.data(), bytes.size());
        return {start, bytes.size()};
    }

  private:
    char* guard() const { return static_cast<char*>(pages_) + page_; }

    std::size_t page_;
    void* pages_;
};

}  // namespace porope::test
