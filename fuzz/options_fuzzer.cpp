// The command line over arbitrary argument lists: the input's bytes, split at 00, are the
// arguments after the program's name. parse_options must leave valid settings, or have written
// exactly one of its messages for the settings made so far; show_message must write what
// message_text holds for any code.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/messages.hpp"
#include "frontend/options.hpp"
#include "fuzz_check.hpp"

namespace porope::fuzz {
namespace {

// Collects what is written to a stream in memory.
class captured_stream {
  public:
    // open_memstream keeps the addresses of data_ and size_ and updates them on flush and close,
    // so the object must stay where it was built; that is why copying is deleted.
    captured_stream() : stream_(open_memstream(&data_, &size_)) {
        require(stream_ != nullptr, "open_memstream failed");
    }
    captured_stream(const captured_stream&) = delete;
    captured_stream& operator=(const captured_stream&) = delete;
    // stream_ is null here once text() has closed it. The buffer belongs to the caller of
    // open_memstream, so it is freed in either case, after the close.
    ~captured_stream() {
        if (stream_ != nullptr) std::fclose(stream_);
        std::free(data_);
    }
    std::FILE* stream() const { return stream_; }
    // Closing flushes the stream and makes data_ and size_ final. This works once per object:
    // afterwards stream() gives null and nothing more can be written.
    std::string text() {
        std::fclose(stream_);
        stream_ = nullptr;
        return {data_, size_};
    }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    // Declared last, so that the initialisers of data_ and size_ have run before open_memstream
    // gets their addresses.
    std::FILE* stream_;
};

// "a\0\0b" gives a, an empty argument and b after the program's name. A 00 at the very end adds no
// empty argument, and empty input leaves the name alone.
std::vector<std::string> split_arguments(std::string_view data) {
    std::vector<std::string> args{"porope"};
    while (!data.empty()) {
        const auto zero = data.find('\0');
        args.emplace_back(data.substr(0, zero));
        // The last piece has no 00 after it; npos + 1 would wrap to 0, remove nothing and loop
        // without end.
        if (zero == std::string_view::npos) break;
        data.remove_prefix(zero + 1);
    }
    return args;
}

// The whole text must equal one message, so two messages in a row, or a cut one, match none.
bool is_parser_message(const std::string& text, const run_settings& settings) {
    for (unsigned code : {MSG_HELP, MSG_BAD_ARGUMENT_COUNT, MSG_NO_SUCH_OPTION, MSG_BAD_ENDING}) {
        if (text == message_text(code, settings)) return true;
    }
    return false;
}

void check_parse(const std::vector<std::string>& strings) {
    // These pointers borrow from strings, which must outlive the parse. No argument holds a 00, so
    // c_str() cuts none short.
    std::vector<const char*> args;
    for (const auto& s : strings) args.push_back(s.c_str());
    run_settings settings;
    captured_stream messages;
    const bool go_on = parse_options(args, settings, messages.stream());
    const auto text = messages.text();
    require(settings.ending_choice >= 0 && settings.ending_choice < static_cast<int>(option_count),
            "ending_choice out of range");
    require(settings.ending_form == hiragana_form || settings.ending_form == katakana_form,
            "ending_form out of range");
    // Whatever the walk ends with, the ending it leaves can be written.
    require(!settings.custom || settings.custom->writable(settings.encoding,
                                                          static_cast<kana>(settings.ending_form)),
            "the settings hold an ending their encoding cannot write");
    if (go_on) {
        require(text.empty(), "the parse went on but wrote a message", text);
    } else {
        require(is_parser_message(text, settings), "the parse stopped without its message", text);
    }
}

void check_message(unsigned code, const run_settings& settings) {
    captured_stream out;
    show_message(code, settings, out.stream());
    const auto written = out.text();
    require(written == message_text(code, settings), "show_message wrote other bytes", written);
    // Codes from 0 to MSG_BAD_ENDING must have a text and higher ones must write nothing, so a
    // message added after it needs this bound moved.
    require(written.empty() == (code > MSG_BAD_ENDING), "a message is missing or unexpected");
    require(written.empty() || written.back() == '\n', "a message does not end its line");
}

}  // namespace
}  // namespace porope::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace porope::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_parse(split_arguments(bytes));
    // The two bytes read here also belong to the arguments parsed above. Bit 3 of the first picks
    // the form, so 0x08 gives katakana; the second is the code, from 0 to 255.
    if (size >= 2) {
        porope::run_settings settings;
        settings.ending_choice = data[0] % porope::option_count;
        settings.ending_form = (data[0] & 8U) != 0 ? porope::katakana_form : porope::hiragana_form;
        check_message(data[1], settings);
    }
    return 0;
}
