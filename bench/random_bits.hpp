// A small fixed pseudo-random sequence, so that generated text is the same with every compiler
// and standard library (the standard distributions are not).
#pragma once

#include <cstddef>
#include <cstdint>

namespace porope::bench {

class random_bits {
  public:
    explicit random_bits(std::uint64_t seed) : state_(seed) {}

    // splitmix64
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; the slight bias of the modulo does not matter for test text.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    std::size_t between(std::size_t low, std::size_t high) { return low + below(high - low + 1); }
    bool percent(unsigned chance) { return below(100) < chance; }

  private:
    std::uint64_t state_;
};

}  // namespace porope::bench
