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
    explicit work_area(std::size_t block)
        : block_(block), storage_(new (std::nothrow) char[segment_buffer_size + 2 * block]) {}

    bool allocated() const { return storage_ != nullptr; }
    void release() { storage_.reset(); }

    conversion_buffers buffers() const {
        char* at = storage_.get();
        return {{at, segment_buffer_size},
                {at + segment_buffer_size, block_},
                {at + segment_buffer_size + block_, block_}};
    }

  private:
    std::size_t block_;
    std::unique_ptr<char[]> storage_;
};

}  // namespace porope
