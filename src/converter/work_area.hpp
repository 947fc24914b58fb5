// The memory of one conversion: the segment buffer and one input and one output block, taken as
// one allocation before the conversion starts.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "converter/segment_converter.hpp"

namespace porope {

class work_area {
  public:
    // Leaves the area empty, rather than throwing, when the memory cannot be had.
    work_area(text_encoding encoding, std::size_t block)
        : segment_(segment_buffer_size(encoding)),
          block_(block),
          storage_(new (std::nothrow) char[segment_ + 2 * block]) {}

    bool allocated() const { return storage_ != nullptr; }
    void release() { storage_.reset(); }

    conversion_buffers buffers() const {
        char* at = storage_.get();
        return {{at, segment_}, {at + segment_, block_}, {at + segment_ + block_, block_}};
    }

  private:
    std::size_t segment_;
    std::size_t block_;
    std::unique_ptr<char[]> storage_;
};

}  // namespace porope
