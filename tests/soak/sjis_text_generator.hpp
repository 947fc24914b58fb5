// Japanese-like Shift_JIS text from a seed, handed out in blocks of any size, so that gigabytes
// can be streamed without being held. Sentences of words and sentence endings close with a
// terminator, so no segment comes near the read limit; now and then a line feed, a comma,
// ASCII, half-width katakana or a byte 00 stands between the words. The text ends with the
// first sentence that reaches the size asked for, so it ends where a segment does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace porope::test {

class sjis_text_generator {
  public:
    sjis_text_generator(std::uint64_t seed, std::uint64_t at_least)
        : state_(mixed(seed)), wanted_(at_least) {}

    // Fills at most size bytes with the text that follows; 0 after its end.
    std::size_t read(char* data, std::size_t size);

  private:
    // Neighbouring seeds give unrelated texts (the splitmix64 finalizer; never 0).
    static constexpr std::uint64_t mixed(std::uint64_t seed) {
        seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ULL;
        seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebULL;
        return (seed ^ (seed >> 31)) | 1;
    }
    std::string_view next_piece();
    std::size_t below(std::size_t bound);

    std::uint64_t state_;
    std::uint64_t wanted_;
    std::uint64_t produced_ = 0;
    std::string_view rest_;  // what is left of a piece that did not fit the last block
    std::size_t words_left_ = 0;
    std::size_t endings_left_ = 0;
    bool mark_due_ = false;
};

}  // namespace porope::test
