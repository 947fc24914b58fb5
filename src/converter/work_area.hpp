// The memory of one conversion: the segment buffer, one input block and the output buffer, taken
// as one allocation before the conversion starts. The allocation and each buffer in it start on
// a page boundary: some systems copy into and out of a buffer that does not several times slower.
#pragma once

#include <cstddef>
#include <new>

#include "converter/segment_converter.hpp"

namespace porope {

// The system's page size, asked once.
std::size_t system_page_size();

class work_area {
  public:
    // Leaves the area empty, rather than throwing, when the memory cannot be had.
    work_area(text_encoding encoding, std::size_t input_block, std::size_t output_block);
    ~work_area() { release(); }
    work_area(const work_area&) = delete;
    work_area& operator=(const work_area&) = delete;

    bool allocated() const { return storage_ != nullptr; }
    void release();

    conversion_buffers buffers() const {
        return {{storage_, segment_},
                {storage_ + input_at_, input_block_},
                {storage_ + output_at_, output_block_}};
    }

  private:
    std::size_t page_;
    std::size_t segment_;
    std::size_t input_block_;
    std::size_t output_block_;
    std::size_t input_at_;
    std::size_t output_at_;
    char* storage_ = nullptr;
};

}  // namespace porope
