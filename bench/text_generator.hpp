// Deterministic Shift_JIS text for benchmarks and tests: prose as the filter meets it, and the
// shapes that stress it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "random_bits.hpp"

namespace porope::bench {

enum class text_shape {
    realistic,      // sentences of 60 to 100 bytes, quotes, line feeds, blank lines
    long_segments,  // 16000 bytes before each mark
    dense_marks,    // a mark every 4 bytes
    many_zeros,     // realistic text with a byte 00 after one byte in eight
    long_chain,     // 8000 strippable endings in front of each mark
};

struct shape_name {
    text_shape shape;
    std::string_view name;
};
inline constexpr std::array<shape_name, 5> text_shapes{{
    {text_shape::realistic, "realistic"},
    {text_shape::long_segments, "long_segments"},
    {text_shape::dense_marks, "dense_marks"},
    {text_shape::many_zeros, "many_zeros"},
    {text_shape::long_chain, "long_chain"},
}};
inline constexpr std::size_t text_shape_count = 5;
static_assert(text_shapes.size() == text_shape_count);

std::optional<text_shape> shape_by_name(std::string_view name);
std::string_view name_of(text_shape shape);

inline constexpr std::uint64_t default_seed = 20261220;
inline constexpr std::size_t long_run_size = 16000;
inline constexpr std::size_t long_chain_links = 8000;

// An endless text of one shape. What it yields does not depend on the sizes it is taken in.
class text_generator {
  public:
    explicit text_generator(text_shape shape, std::uint64_t seed = default_seed);

    // Appends the next size bytes of the text to out.
    void take(std::size_t size, std::string& out);

  private:
    void add_unit();
    void add_sentence(bool with_marks);
    void add_word(bool with_marks);
    void add_double_byte(unsigned char lead_low, unsigned char lead_high, unsigned char trail_low,
                         unsigned char trail_high, bool with_marks);
    void add_long_run();
    void add_dense_marks();
    void add_zeros_sentence();
    void add_long_chain();
    template <typename Table>
    std::string_view pick(const Table& table) {
        return table[random_.below(table.size())];
    }

    text_shape shape_;
    random_bits random_;
    std::string pending_;    // generated and not yet taken
    std::size_t taken_ = 0;  // bytes of pending_ already handed out
};

// The first size bytes of the text of that shape.
std::string generate_text(text_shape shape, std::size_t size, std::uint64_t seed = default_seed);

}  // namespace porope::bench
