#!/usr/bin/env python3
"""Writes src/converter/tables/cp932_encoding_table.hpp: how the C library's iconv(3) "CP932"
writes each Unicode character, asked of iconv itself one character at a time.

Usage: tools/make_cp932_table.py > src/converter/tables/cp932_encoding_table.hpp

Needs glibc's iconv with its CP932 module (gconv). The rows are blocks of 64 code points that
hold at least one character code page 932 can write.
"""
import ctypes
import sys

BLOCK = 64

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


def open_converter():
    descriptor = libc.iconv_open(b"CP932", b"UTF-32LE")
    if descriptor is None or descriptor == FAILED:
        sys.exit("iconv cannot convert UTF-32LE to CP932")
    return descriptor


def cp932_bytes(descriptor, code_point):
    """What iconv writes for one character, or None when it refuses it."""
    libc.iconv(descriptor, None, None, None, None)
    source = ctypes.create_string_buffer(code_point.to_bytes(4, "little"), 4)
    target = ctypes.create_string_buffer(8)
    source_at = ctypes.c_char_p(ctypes.addressof(source))
    source_left = ctypes.c_size_t(4)
    target_at = ctypes.c_char_p(ctypes.addressof(target))
    target_left = ctypes.c_size_t(8)
    result = libc.iconv(descriptor, ctypes.byref(source_at), ctypes.byref(source_left),
                        ctypes.byref(target_at), ctypes.byref(target_left))
    if result == FAILED:
        return None
    written = target.raw[:8 - target_left.value]
    # iconv skips the tag characters, writing nothing: they have no form in code page 932.
    if not written and 0xE0000 <= code_point <= 0xE007F:
        return None
    if len(written) not in (1, 2):
        sys.exit(f"iconv wrote {written.hex()} for U+{code_point:04X}")
    return written


def mapping():
    descriptor = open_converter()
    table = {}
    for code_point in range(0x110000):
        if 0xD800 <= code_point <= 0xDFFF:
            continue
        written = cp932_bytes(descriptor, code_point)
        if written is not None:
            table[code_point] = written
    return table


def hex_escapes(data):
    return "".join(f"\\x{byte:02x}" for byte in data)


def main():
    table = mapping()
    if max(table) > 0xFFFF:
        sys.exit("a character beyond the Basic Multilingual Plane: the rows assume 16 bits")
    blocks = sorted({code_point // BLOCK for code_point in table})
    out = sys.stdout
    out.write("// Made by tools/make_cp932_table.py from glibc iconv's CP932; do not edit.\n")
    out.write("// How code page 932 writes each Unicode character, one-way mappings and the\n")
    out.write("// user-defined area included.\n")
    out.write("#pragma once\n\n#include <array>\n#include <cstddef>\n#include <cstdint>\n")
    out.write("#include <string_view>\n\nnamespace porope {\n\n")
    out.write("struct cp932_block {\n")
    out.write("    char32_t first;          // the block's first code point, a multiple of 64\n")
    out.write("    std::uint64_t present;   // bit i: code point first + i has a code\n")
    out.write("    std::string_view codes;  // two bytes for each present code point, in order:\n")
    out.write("                             // lead and trail, or 00 and a single byte\n")
    out.write("};\n\n")
    out.write("// In ascending order of first, for a binary search; blocks without a code are left out.\n")
    out.write("// clang-format off\n")
    out.write(f"inline constexpr std::array<cp932_block, {len(blocks)}> cp932_blocks{{{{\n")
    for block in blocks:
        first = block * BLOCK
        present = 0
        codes = b""
        for offset in range(BLOCK):
            written = table.get(first + offset)
            if written is None:
                continue
            present |= 1 << offset
            codes += written if len(written) == 2 else b"\x00" + written
        out.write(f'    {{0x{first:04x}, 0x{present:016x}, {{"{hex_escapes(codes)}", {len(codes)}}}}},\n')
    out.write("}};\n// clang-format on\n")
    out.write(f"inline constexpr std::size_t cp932_block_count = {len(blocks)};\n")
    out.write(f"inline constexpr std::size_t cp932_code_count = {len(table)};\n\n")
    out.write("}  // namespace porope\n")


if __name__ == "__main__":
    main()
