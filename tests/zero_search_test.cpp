// Every search for 00 bytes of the build that this processor runs, held to a plain loop: a 00
// at every place of texts of many sizes, several of them, none, and no read past the text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "converter/kernels/zero_search.hpp"
#include "guard_page.hpp"

namespace porope::test {
namespace {

const char* first_zero(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) return data + i;
    }
    return nullptr;
}

void expect_plain_result(const std::string& text, const std::string& what) {
    for (const auto& [name, search] : zero_searches()) {
        EXPECT_EQ(search(text.data(), text.size()), first_zero(text.data(), text.size()))
            << name << ": " << what << ", size " << text.size();
    }
}

// Text without 00 bytes, every other byte value in it.
std::string text_of(std::size_t size, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(1, 255);
    std::string text(size, 'a');
    for (auto& c : text) c = static_cast<char>(byte(random));
    return text;
}

TEST(zero_search, finds_the_first_zero_at_every_place) {
    std::mt19937 random(11);
    for (std::size_t size : {0, 1, 31, 32, 255, 256, 257, 511, 512, 700, 1024}) {
        const auto text = text_of(size, random);
        expect_plain_result(text, "no zero");
        for (std::size_t at = 0; at < size; ++at) {
            auto with_zero = text;
            with_zero[at] = 0;
            expect_plain_result(with_zero, "one zero at " + std::to_string(at));
            with_zero[(at * 7 + 3) % size] = 0;
            expect_plain_result(with_zero, "two zeros");
        }
    }
}

TEST(zero_search, reads_nothing_past_the_text) {
    guard_page guarded;
    ASSERT_TRUE(guarded.ready());
    std::mt19937 random(12);
    for (std::size_t size : {1, 255, 256, 300, 1000, 4096}) {
        const auto text = guarded.place(text_of(size, random));
        for (const auto& [name, search] : zero_searches()) {
            EXPECT_EQ(search(text.data(), size), nullptr) << name << ", size " << size;
        }
    }
}

TEST(zero_search, fastest_is_the_last_of_the_build) {
    std::string text(1000, 'a');
    text[600] = 0;
    EXPECT_EQ(find_zero(text.data(), text.size()), text.data() + 600);
    EXPECT_EQ(zero_searches().front().search, find_zero_portable);
}

}  // namespace
}  // namespace porope::test
