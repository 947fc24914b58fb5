"""JSON Lines: in each line only the string of one field is replaced by its conversion; the rest
of the line stays byte for byte as it was (numbers, escapes, spacing, the order of the keys).

A line is read as the JSON text of one object; the field's value is found where it lies, so the
line is rebuilt from its own characters around the new string. The new string escapes what JSON
must and, where the old one was all ASCII (escapes for every other character), keeps to ASCII.
A lone surrogate escape goes through the converter as bytes that are no UTF-8, which it passes
unchanged, and is written as the same escape.
"""

from __future__ import annotations

import json
import re
from typing import IO, TYPE_CHECKING, Any

import porope

if TYPE_CHECKING:
    from ._files import FileJob, Outcome

_WHITESPACE = " \t\n\r"
PROBLEMS_KEPT = 100  # a piece's bad lines named in the summary; all are counted
_LONE_SURROGATE = re.compile("[\ud800-\udfff]")


class LineFault(ValueError):
    """Why a line cannot be converted."""


def _refuse_constant(name: str) -> Any:
    raise LineFault(f"{name} is no JSON value")


_DECODER = json.JSONDecoder(parse_constant=_refuse_constant)
_scan_value = _DECODER.scan_once
_scan_string = json.decoder.scanstring


def field_span(line: str, field: str) -> tuple[int, int, str]:
    """Where the field's string value lies in line, and its characters."""
    try:
        return _field_span(line, field)
    except (StopIteration, json.JSONDecodeError, IndexError, RecursionError):
        raise LineFault("no well-formed JSON object") from None


def _skip(line: str, at: int) -> int:
    while at < len(line) and line[at] in _WHITESPACE:
        at += 1
    return at


def _field_span(line: str, field: str) -> tuple[int, int, str]:
    at = _skip(line, 0)
    if line[at:at + 1] != "{":
        raise LineFault("not a JSON object")
    at = _skip(line, at + 1)
    found: tuple[int, int, Any] | None = None
    if line[at] == "}":
        at += 1
    else:
        while True:
            if line[at] != '"':
                raise LineFault("no well-formed JSON object")
            key, at = _scan_string(line, at + 1)
            at = _skip(line, at)
            if line[at] != ":":
                raise LineFault("no well-formed JSON object")
            start = _skip(line, at + 1)
            value, at = _scan_value(line, start)
            if key == field:
                if found is not None:
                    raise LineFault(f"the field {field!r} is there twice")
                found = (start, at, value)
            at = _skip(line, at)
            if line[at] == ",":
                at = _skip(line, at + 1)
            elif line[at] == "}":
                at += 1
                break
            else:
                raise LineFault("no well-formed JSON object")
    if _skip(line, at) != len(line):
        raise LineFault("more than one JSON value")
    if found is None:
        raise LineFault(f"no field {field!r}")
    start, end, value = found
    if not isinstance(value, str):
        raise LineFault(f"the field {field!r} is {type(value).__name__}, not a string")
    return start, end, value


def json_string(text: str, ascii_only: bool) -> str:
    written = json.dumps(text, ensure_ascii=ascii_only)
    if ascii_only:
        return written
    return _LONE_SURROGATE.sub(lambda found: f"\\u{ord(found.group()):04x}", written)


def convert_lines(job: FileJob, source: IO[bytes], target: IO[bytes],
                  span: tuple[int, int | None], outcome: Outcome) -> None:
    """Converts the piece's lines and writes them; bad lines are problems of the outcome."""
    from ._files import BLOCK, blocks

    settings = porope._text_settings(**job.options)
    held = b""
    for block in blocks(source, span, bytearray(BLOCK)):
        outcome.bytes_in += len(block)
        data = held + bytes(block)
        block.release()
        last = data.rfind(b"\n") + 1
        held = data[last:]
        if not _convert_batch(job, settings, data[:last], target, outcome):
            return
    if held:
        _convert_batch(job, settings, held, target, outcome)


def _convert_batch(job: FileJob, settings: Any, data: bytes, target: IO[bytes],
                   outcome: Outcome) -> bool:
    """Converts whole lines; False once a bad line has made the file fail."""
    assert job.field is not None
    lines = data.split(b"\n")
    if data.endswith(b"\n"):
        lines.pop()
    parsed: list[tuple[str, int, int, bool] | None] = []
    texts: list[str | None] = []
    for number, line in enumerate(lines, outcome.lines + 1):
        try:
            found = _parse(line, job.field)
        except LineFault as fault:
            if not _bad_line(job, outcome, number, str(fault)):
                return False
            found = None
        parsed.append(found and found[:4])
        texts.append(found and found[4])
    results, too_long = porope._porope.convert_many(texts, settings, True)
    refused = set(too_long)
    pieces = []
    for index, (line, found, result) in enumerate(zip(lines, parsed, results)):
        number = outcome.lines + 1 + index
        if index in refused:
            if not _bad_line(job, outcome, number, "a segment outgrows the read limit"):
                return False
            found = None
        if found is not None:
            text, start, end, ascii_only = found
            outcome.records += 1
            if result != texts[index]:
                assert result is not None
                line = (text[:start] + json_string(result, ascii_only) + text[end:]).encode()
        pieces.append(line)
    outcome.lines += len(lines)
    written = b"\n".join(pieces) + (b"\n" if data.endswith(b"\n") else b"")
    target.write(written)
    outcome.bytes_out += len(written)
    return True


def _parse(line: bytes, field: str) -> tuple[str, int, int, bool, str] | None:
    """The line's characters, the field's span, whether its literal was ASCII, and its value;
    None for a blank line, which is written as it is."""
    try:
        text = line.decode()
    except UnicodeDecodeError:
        raise LineFault("not UTF-8") from None
    if not text.strip(_WHITESPACE):
        return None
    start, end, value = field_span(text, field)
    return text, start, end, text[start:end].isascii(), value


def _bad_line(job: FileJob, outcome: Outcome, number: int, reason: str) -> bool:
    """Counts a bad line; True when it is to be written as it was."""
    if len(outcome.problems) < PROBLEMS_KEPT:
        outcome.problems.append((number, reason))
    if job.skip_errors:
        outcome.skipped += 1
        return True
    return False
