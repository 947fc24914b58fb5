// The command line over arbitrary argument lists: the input's bytes, split at 00, are the
// arguments after the program's name. parse_options must leave valid settings, or have written
// exactly one of its messages for the settings made so far; show_message must write what
// message_text holds for any code. A -f reads files: lists that would give it a path (a name
// with a slash) are left out, so that no device or pipe of the system is read.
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

// Whether a -f of the list could be given a path. Options that take the next argument take it
// whole, so the walk is followed as far as the words go.
bool names_a_path(const std::vector<std::string>& args) {
    for (std::size_t at = 1; at + 1 < args.size(); ++at) {
        const auto& arg = args[at];
        if (arg == "-f" || arg == "-style") {
            if (args[at + 1].find_first_of("/\\") != std::string::npos) return true;
            ++at;
        } else if (arg == "-i" || arg == "-o" || arg == "-e" || arg == "-ending") {
            ++at;
        }
    }
    return false;
}

// A style's fault: the message of some fault, for the line number it shows.
bool is_style_fault_message(const std::string& text, const run_settings& settings) {
    const auto second_line = text.find('\n');
    if (second_line == std::string::npos) return false;
    std::size_t line = 0;
    for (std::size_t at = second_line + 4; at < text.size() && text[at] >= '0' && text[at] <= '9';
         ++at) {
        line = line * 10 + static_cast<std::size_t>(text[at] - '0');
        if (line > text.size() * 1024) return false;
    }
    for (int fault = 0; fault <= static_cast<int>(style_fault::not_in_shift_jis); ++fault) {
        if (text == style_fault_text(bad_style(line, static_cast<style_fault>(fault)), settings)) {
            return true;
        }
    }
    return false;
}

bool is_parser_message(const std::string& text, const run_settings& settings) {
    for (unsigned code : {MSG_HELP, MSG_BAD_ARGUMENT_COUNT, MSG_FILE_NOT_FOUND, MSG_NO_SUCH_OPTION,
                          MSG_BAD_ENDING}) {
        if (text == message_text(code, settings)) return true;
    }
    return is_style_fault_message(text, settings);
}

void check_parse(const std::vector<std::string>& strings) {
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
    // Whatever the walk ends with, the ending and style it leaves can be used.
    require(!settings.custom || settings.custom->writable(settings.encoding,
                                                          static_cast<kana>(settings.ending_form)),
            "the settings hold an ending their encoding cannot write");
    require(!settings.style || !settings.style->unusable(settings.encoding,
                                                         static_cast<kana>(settings.ending_form),
                                                         settings.ending_given),
            "the settings hold a style their encoding cannot use");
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
    // A style's fault is never shown by its code alone.
    require(written.empty() == (code > MSG_BAD_ENDING), "a message is missing or unexpected");
    require(written.empty() || written.back() == '\n', "a message does not end its line");
}

}  // namespace
}  // namespace porope::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace porope::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto args = split_arguments(bytes);
    if (!names_a_path(args)) check_parse(args);
    if (size >= 2) {
        porope::run_settings settings;
        settings.ending_choice = data[0] % porope::option_count;
        settings.ending_form = (data[0] & 8U) != 0 ? porope::katakana_form : porope::hiragana_form;
        check_message(data[1], settings);
    }
    return 0;
}
