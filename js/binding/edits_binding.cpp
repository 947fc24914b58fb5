// The functions behind convertEdits, over the library's convert_edits: the whole text goes in at
// once, and the edits come back as a table of byte offsets that the JavaScript side turns into
// positions in its string. The edits' texts are few (the ending, perhaps after a replacement, and
// the empty text of a dropped 00 byte), so each is handed over once and the table names it: the
// JavaScript side builds the result from the input and them, and decodes no more than those.
#include <porope/porope.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct edit_job {
    std::unique_ptr<char[]> input;
    porope::converted_edits result;
    // Three numbers an edit: its start and end in the input, and the index of its text.
    std::vector<std::uint32_t> table;
    std::vector<std::string_view> texts;  // views into result.edits
};

constexpr int out_of_memory = -1;

void fill_table(edit_job& work) {
    std::unordered_map<std::string_view, std::uint32_t> index;
    work.table.clear();
    work.texts.clear();
    work.table.reserve(3 * work.result.edits.size());
    for (const auto& edit : work.result.edits) {
        const auto [named, added] =
            index.try_emplace(edit.text, static_cast<std::uint32_t>(work.texts.size()));
        if (added) work.texts.push_back(edit.text);
        work.table.push_back(static_cast<std::uint32_t>(edit.start));
        work.table.push_back(static_cast<std::uint32_t>(edit.end));
        work.table.push_back(named->second);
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
        work->texts.clear();
        return out_of_memory;
    }
}

const std::uint32_t* porope_edit_job_edits(const edit_job* work) {
    return work->table.data();
}

std::size_t porope_edit_job_edit_count(const edit_job* work) {
    return work->result.edits.size();
}

std::size_t porope_edit_job_text_count(const edit_job* work) {
    return work->texts.size();
}

const char* porope_edit_job_text(const edit_job* work, std::size_t index) {
    return work->texts[index].data();
}

std::size_t porope_edit_job_text_size(const edit_job* work, std::size_t index) {
    return work->texts[index].size();
}

std::size_t porope_edit_job_rest(const edit_job* work) {
    return work->result.rest;
}

}  // extern "C"
