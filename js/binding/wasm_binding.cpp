// The functions the JavaScript side calls, over the library's incremental converter. A job owns
// a converter, the block the caller copies its input into and the memory the converter writes
// the block's result into; both are reused from block to block, so memory stays that of the
// largest block. Ending, form and encoding arrive as the library's enumerator values, which the
// JavaScript side has checked; an ending of the user's own arrives as its UTF-8 bytes, which
// only the library checks.
#include <porope/porope.hpp>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

// A growing block of the module's heap that the caller reads the result from in place.
class heap_block final : public porope::output_memory {
  public:
    heap_block() = default;
    heap_block(const heap_block&) = delete;
    heap_block& operator=(const heap_block&) = delete;
    ~heap_block() override { std::free(data_); }

    porope::memory_block grow(std::size_t kept, std::size_t size) override {
        (void)kept;  // realloc keeps all of the block
        if (size > capacity_) reserve(size > 2 * capacity_ ? size : 2 * capacity_);
        return {data_, capacity_};
    }

    void reserve(std::size_t size) {
        if (size <= capacity_) return;
        void* data = std::realloc(data_, size);
        if (data == nullptr) throw std::bad_alloc();
        data_ = static_cast<char*>(data);
        capacity_ = size;
    }

    char* data() const { return data_; }

  private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

// What the JavaScript side reads after each call besides its return value. The job keeps its
// own settings, so that nothing the converter was made from goes before it.
struct job {
    explicit job(const porope::conversion_settings& chosen) : settings(chosen), converter(settings) {}
    porope::conversion_settings settings;
    porope::converter converter;
    heap_block input;
    heap_block output;
    std::size_t output_size = 0;
};

// Results besides the library's conversion_end values, which are 0 and up.
constexpr int out_of_memory = -1;
constexpr int finished_already = -2;

template <typename Step>
int run_step(job& work, Step step) {
    try {
        const porope::converted_size converted = step();
        work.output_size = converted.size;
        return static_cast<int>(converted.end);
    } catch (const std::bad_alloc&) {
        work.output_size = 0;
        return out_of_memory;
    } catch (const std::logic_error&) {
        work.output_size = 0;
        return finished_already;
    }
}

}  // namespace

extern "C" {

// Settings of a built-in ending, which a custom one may then replace; null when memory runs out.
porope::conversion_settings* porope_settings_new(int ending, int form, int encoding) {
    try {
        return new porope::conversion_settings{static_cast<porope::cat_ending>(ending),
                                               static_cast<porope::kana>(form),
                                               static_cast<porope::text_encoding>(encoding)};
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void porope_settings_delete(porope::conversion_settings* settings) {
    delete settings;
}

// Puts the user's ending of size UTF-8 bytes into the settings, if the library takes it in the
// settings' encoding and form. 0 when it does, 1 plus the library's ending_fault when it does
// not, out_of_memory when memory runs out.
int porope_settings_custom(porope::conversion_settings* settings, const char* text,
                           std::size_t size) {
    try {
        settings->custom.emplace(std::string_view(text, size));
        (void)porope::ending_text(*settings);  // throws when the encoding cannot write it
        return 0;
    } catch (const porope::bad_ending& fault) {
        settings->custom.reset();
        return 1 + static_cast<int>(fault.fault());
    } catch (const std::bad_alloc&) {
        settings->custom.reset();
        return out_of_memory;
    }
}

// Null when memory runs out.
job* porope_job_new(const porope::conversion_settings* settings) {
    try {
        return new job(*settings);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void porope_job_delete(job* work) {
    delete work;
}

// Where the caller puts the next block of size bytes; null when memory runs out.
char* porope_job_input(job* work, std::size_t size) {
    try {
        work->input.reserve(size == 0 ? 1 : size);
        return work->input.data();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int porope_job_feed(job* work, std::size_t size) {
    return run_step(*work, [&] {
        return work->converter.feed(std::string_view(work->input.data(), size), work->output);
    });
}

int porope_job_finish(job* work) {
    return run_step(*work, [&] { return work->converter.finish(work->output); });
}

const char* porope_job_output(const job* work) {
    return work->output.data();
}

std::size_t porope_job_output_size(const job* work) {
    return work->output_size;
}

// The ending's bytes, which live as long as the settings; their count comes from
// porope_ending_size.
const char* porope_ending_data(const porope::conversion_settings* settings) {
    return porope::ending_text(*settings).data();
}

std::size_t porope_ending_size(const porope::conversion_settings* settings) {
    return porope::ending_text(*settings).size();
}

}  // extern "C"
