// The functions behind convertEdits, over the library's convert_edits: the whole text goes in at
// once, and the edits come back as a table of byte offsets that the JavaScript side turns into
// positions in its strings, with the converted text to take the edits' texts from.
#include <porope/porope.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace {

struct edit_job {
    std::unique_ptr<char[]> input;
    porope::converted_edits result;
    // Four numbers an edit: its start and end in the input, and where its text starts and ends
    // in the result.
    std::vector<std::uint32_t> table;
};

constexpr int out_of_memory = -1;

void fill_table(edit_job& work) {
    const auto& edits = work.result.edits;
    work.table.clear();
    work.table.reserve(4 * edits.size());
    std::size_t grown = 0;  // how much longer the result is up to here, less what was removed
    for (const auto& edit : edits) {
        const std::size_t text_start = edit.start + grown;
        grown += edit.text.size();
        grown -= edit.end - edit.start;
        for (const std::size_t number : {edit.start, edit.end, text_start, edit.end + grown}) {
            work.table.push_back(static_cast<std::uint32_t>(number));
        }
    }
}

}  // namespace

extern "C" {

// Null when memory runs out.
edit_job* porope_edit_job_new() {
    return new (std::nothrow) edit_job;
}

void porope_edit_job_delete(edit_job* work) {
    delete work;
}

// Where the caller puts the text's size bytes; null when memory runs out.
char* porope_edit_job_input(edit_job* work, std::size_t size) {
    work->input.reset(new (std::nothrow) char[size == 0 ? 1 : size]);
    return work->input.get();
}

// Converts the size bytes of input; the library's conversion_end, or out_of_memory.
int porope_edit_job_run(edit_job* work, const porope::conversion_settings* settings,
                        std::size_t size) {
    try {
        work->result = porope::convert_edits(std::string_view(work->input.get(), size), *settings);
        fill_table(*work);
        return static_cast<int>(work->result.end);
    } catch (const std::bad_alloc&) {
        work->result = {};
        work->table.clear();
        return out_of_memory;
    }
}

const char* porope_edit_job_text(const edit_job* work) {
    return work->result.text.data();
}

std::size_t porope_edit_job_text_size(const edit_job* work) {
    return work->result.text.size();
}

const std::uint32_t* porope_edit_job_edits(const edit_job* work) {
    return work->table.data();
}

std::size_t porope_edit_job_edit_count(const edit_job* work) {
    return work->result.edits.size();
}

std::size_t porope_edit_job_rest(const edit_job* work) {
    return work->result.rest;
}

}  // extern "C"
