// The memory of one conversion: the segment buffer, one input block and the output buffer, taken
// as one allocation before the conversion starts.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "converter/segment_converter.hpp"

namespace porope {

class work_area {
  public:
    // Leaves the area empty, rather than throwing, when the memory cannot be had.
    work_area(text_encoding encoding, std::size_t input_block, std::size_t output_block)
        : segment_(segment_buffer_size(encoding)),
          input_block_(input_block),
          output_block_(output_block),
          storage_(new (std::nothrow) char[segment_ + input_block + output_block]) {}

    bool allocated() const { return storage_ != nullptr; }
    void release() { storage_.reset(); }

    conversion_buffers buffers() const {
        char* at = storage_.get();
        return {{at, segment_},
                {at + segment_, input_block_},
                {at + segment_ + input_block_, output_block_}};
    }

  private:
    std::size_t segment_;
    std::size_t input_block_;
    std::size_t output_block_;
    std::unique_ptr<char[]> storage_;
};

}  // namespace porope
