#include "reference_model.hpp"

#include <cstring>
#include <vector>

#include "converter/dialect_tables.hpp"

namespace porope::test {
namespace {

constexpr std::size_t buffer_size = 16384;
constexpr std::size_t limit = 16284;

struct model {
    std::vector<char> segment = std::vector<char>(buffer_size, 0);
    std::string output;
    std::string_view ending;

    std::size_t length() const { return std::strlen(segment.data()); }
    void append(std::string_view text) {
        std::size_t at = length();
        for (char c : text) segment.at(at++) = c;
        segment.at(at) = 0;
    }
    void cut(std::size_t at) { segment.at(at) = 0; }

    void rewrite(std::size_t t) {
        const std::string_view terminator = terminators[t];
        for (;;) {
            const std::size_t p = length() - terminator.size();
            std::size_t row = 0;
            for (; row < rule_count; ++row) {
                const std::string_view old = ending_rules[row].old_ending;
                if (old.size() <= p &&
                    std::string_view(segment.data() + p - old.size(), old.size()) == old) {
                    break;
                }
            }
            cut(p - ending_rules[row].old_ending.size());
            append(ending_rules[row].replacement);
            append(terminator);
            if (row == rule_count - 1) break;
        }
        cut(length() - terminator.size());
        append(ending);
        append(terminator);
    }

    bool run(std::string_view input) {
        std::size_t next = 0;
        for (;;) {
            if (length() > limit) return false;
            if (next == input.size()) {
                output += segment.data();
                return true;
            }
            const char byte = input[next++];
            if (byte != 0) append(std::string_view(&byte, 1));
            const std::string_view text(segment.data(), length());
            for (std::size_t t = 0; t < terminator_count; ++t) {
                if (text.find(terminators[t]) == std::string_view::npos) continue;
                if (text.size() > 3) rewrite(t);
                output += segment.data();
                cut(0);
                break;
            }
        }
    }
};

}  // namespace

model_result reference_convert(std::string_view input, int ending_choice, int ending_form) {
    model m;
    m.ending = current_ending(ending_choice, ending_form);
    const bool normal = m.run(input);
    return {m.output, normal};
}

}  // namespace porope::test
