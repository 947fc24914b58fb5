"""Where a large input may be cut so that its pieces, converted alone, join into its conversion.

A text is cut only where the converter itself starts a fresh segment: right after a mark as it
finds it (00 bytes dropped first, so 81 00 42 is a mark in Shift_JIS). The converter is asked on
a window of the text in front of the place wanted: the unfinished segment it hands back at the end
of the window is the window's tail as it was, so the cut is where that tail starts. The marks a
converter finds do not depend on where it started reading, once a mark is behind it: the byte that
ends a mark never starts one, so a window that starts inside a segment finds the same later marks
as a reading from the start of the text. JSON Lines are cut right after a line end.
"""

from __future__ import annotations

from typing import IO, Any

import porope

# Longer than any segment within the read limit (16284 bytes counted as Shift_JIS: at most 32568
# bytes of four-byte UTF-8), so a window without a mark holds a segment that outgrows the limit,
# or 00 bytes.
WINDOW = 64 * 1024


def read_at(source: IO[bytes], offset: int, size: int) -> bytes:
    source.seek(offset)
    chunks = []
    while size > 0:
        chunk = source.read(size)
        if not chunk:
            break
        chunks.append(chunk)
        size -= len(chunk)
    return b"".join(chunks)


def text_cut(source: IO[bytes], offset: int, options: dict[str, Any]) -> int | None:
    """The last place at or before offset where the converter starts a fresh segment.

    offset itself when a segment in front of it outgrows the read limit there (the conversion
    stops in the piece that ends at offset, so nothing after it counts); None when the window
    holds no mark and no segment past the limit (a run of 00 bytes), so no cut falls here.
    """
    if offset == 0:
        return 0
    start = max(0, offset - WINDOW)
    window = read_at(source, start, offset - start)
    converter = porope.Converter(**options)
    try:
        converter.feed(window)
        tail = converter.finish()
    except porope.SegmentTooLong:
        return offset
    at = _tail_start(window, len(tail))
    if window[at:].replace(b"\0", b"") != tail:
        return None  # the converter wrote the window's end otherwise: no cut is known here
    if at == 0 and start > 0:
        return None  # no mark in the window
    return start + at


def _tail_start(window: bytes, kept: int) -> int:
    """Where the last kept bytes that are not 00 start."""
    if b"\0" not in window:
        return len(window) - kept
    at = len(window)
    while kept > 0:
        at -= 1
        if window[at] != 0:
            kept -= 1
    return at


def line_cut(source: IO[bytes], offset: int, size: int) -> int:
    """The first place at or after offset that follows a line end (or the end of the input)."""
    if offset == 0:
        return 0
    at = offset - 1
    while at < size:
        block = read_at(source, at, WINDOW)
        if not block:
            break
        found = block.find(b"\n")
        if found >= 0:
            return at + found + 1
        at += len(block)
    return size


def stop_offset(source: IO[bytes], piece_start: int, seen_end: int, options: dict[str, Any]) -> int:
    """Where the segment that outgrew the limit starts, in a piece read up to seen_end.

    The converter's edits tell it, read from the piece's start: a window that started later might
    start inside that segment and pass it. A rare path, so the piece is read again whole.
    """
    settings = porope._byte_settings(**options)
    data = read_at(source, piece_start, seen_end - piece_start)
    return piece_start + porope._porope.unconverted_from(data, settings)
