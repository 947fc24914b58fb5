# Run as a script at build time (cmake -DOUTPUT=... -DSTYLES=a.style|b.style -P ...): writes a
# C++ source that holds each style file's bytes, so that every build of the library has the
# styles that come with porope by name, the name being the file's without .style.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" STYLES "${STYLES}")
string(REPEAT "\\\\x[0-9a-f][0-9a-f]" 32 line_of_bytes)
set(rows "")
set(arrays "")
set(index 0)
foreach(style IN LISTS STYLES)
  get_filename_component(id "${style}" NAME_WE)
  file(READ "${style}" bytes HEX)
  string(LENGTH "${bytes}" digits)
  math(EXPR size "${digits} / 2")
  # Hex escapes, 32 bytes to a line of string literal.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${bytes}")
  string(REGEX REPLACE "(${line_of_bytes})" "\\1\"\n    \"" escaped "${escaped}")
  string(APPEND arrays "// ${id}.style\nconstexpr char style_${index}[] =\n    \"${escaped}\";\n")
  string(APPEND rows "    {\"${id}\", {style_${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

string(CONFIGURE "// Made by cmake/embed_styles.cmake from styles/*.style; not to be edited.
#include \"converter/style/built_in_style_texts.hpp\"

#include <array>

namespace porope {
namespace {

@arrays@
constexpr std::array<built_in_style_text, @index@> texts{{
@rows@}};

}  // namespace

std::span<const built_in_style_text> built_in_style_texts() noexcept {
    return texts;
}

}  // namespace porope
" source @ONLY)
file(WRITE "${OUTPUT}" "${source}")
