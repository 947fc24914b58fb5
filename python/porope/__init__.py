"""Cat-like sentence endings for Japanese text, byte for byte as the porope command writes them.

Before each of the marks … 。 ！ 」 ？ the chain of sentence-final particles and polite endings
becomes the chosen ending (にゃ by default). Text is UTF-8 or the Shift_JIS of code page 932,
which Python's codec cp932 decodes (its codec shift_jis lacks the Windows characters).
"""

from __future__ import annotations

import codecs
import sys
from typing import TYPE_CHECKING, Literal, TypeVar, Union

from . import _porope

# Any object of the buffer protocol; before Python 3.12 only type checkers can name that.
if sys.version_info >= (3, 12):
    from collections.abc import Buffer
elif TYPE_CHECKING:
    from _typeshed import ReadableBuffer as Buffer
else:
    Buffer = Union[bytes, bytearray, memoryview]

__all__ = [
    "ENDINGS",
    "Converter",
    "Ending",
    "SegmentTooLong",
    "convert",
    "convert_bytes",
    "ending_text",
]
__version__: str = _porope.__version__

Ending = Literal["nya", "nyah", "nyano", "nyan", "nyu", "nyo", "mya", "myah"]

# In the order of the command's options -nya, -nyah, ... -myah.
ENDINGS: tuple[Ending, ...] = ("nya", "nyah", "nyano", "nyan", "nyu", "nyo", "mya", "myah")

# Names as codecs.lookup gives them: "utf8" becomes "utf-8", "sjis" "shift_jis", "ms932" "cp932".
_UTF8_BY_CODEC = {"utf-8": True, "shift_jis": False, "cp932": False}


class SegmentTooLong(ValueError):
    """A segment grew past the read limit without a mark; the rest of the input was not read.

    ``converted`` holds what was converted before that segment: a ``str`` from :func:`convert`,
    ``bytes`` otherwise.
    """

    def __init__(self, converted: str | bytes) -> None:
        super().__init__(
            "a segment grew past the read limit without a sentence-ending mark; "
            f"converted holds the {len(converted)} "
            f"{'characters' if isinstance(converted, str) else 'bytes'} before it"
        )
        self.converted = converted

    def __reduce__(self) -> tuple[type[SegmentTooLong], tuple[str | bytes]]:
        return (type(self), (self.converted,))


def _type_name(value: object) -> str:
    return type(value).__name__


def _utf8(encoding: str) -> bool:
    if not isinstance(encoding, str):
        raise TypeError(f"encoding must be str, not {_type_name(encoding)}")
    codec = codecs.lookup(encoding).name  # LookupError when no codec has the name
    try:
        return _UTF8_BY_CODEC[codec]
    except KeyError:
        raise LookupError(
            f"porope converts utf-8 or shift_jis (cp932) text, not {encoding!r}"
        ) from None


def _ending_index(ending: Ending) -> int:
    if not isinstance(ending, str):
        raise TypeError(f"ending must be str, not {_type_name(ending)}")
    try:
        return ENDINGS.index(ending)
    except ValueError:
        raise ValueError(f"no such ending {ending!r}; the endings are {', '.join(ENDINGS)}") from None


def _katakana(katakana: bool) -> bool:
    if not isinstance(katakana, bool):
        raise TypeError(f"katakana must be bool, not {_type_name(katakana)}")
    return katakana


_Converted = TypeVar("_Converted", str, bytes)


def _complete(result: tuple[_Converted, bool]) -> _Converted:
    converted, normal = result
    if not normal:
        raise SegmentTooLong(converted)
    return converted


def convert(text: str, *, ending: Ending = "nya", katakana: bool = False) -> str:
    """Converts the characters of text as the command does in UTF-8 (``porope -u``).

    Raises UnicodeEncodeError for a string that UTF-8 cannot encode (a lone surrogate) and
    SegmentTooLong for a segment that outgrows the read limit.
    """
    if not isinstance(text, str):
        raise TypeError(f"text must be str, not {_type_name(text)}")
    return _complete(_porope.convert(text, _ending_index(ending), _katakana(katakana)))


def convert_bytes(
    data: Buffer, *, encoding: str = "utf-8", ending: Ending = "nya", katakana: bool = False
) -> bytes:
    """Converts a bytes-like object to the bytes that the command writes for it.

    encoding is "utf-8" or "shift_jis" (code page 932), or another name of those codecs such
    as "utf8", "sjis" or "cp932"; any other raises LookupError. Bytes that are not well-formed
    pass through unchanged. Raises SegmentTooLong for a segment that outgrows the read limit.
    """
    utf8 = _utf8(encoding)
    return _complete(_porope.convert_bytes(data, utf8, _ending_index(ending), _katakana(katakana)))


def ending_text(*, ending: Ending = "nya", katakana: bool = False) -> str:
    """The ending that takes the old endings' place, such as "にゃ" or, in katakana, "ニャ"."""
    return _porope.ending_text(_ending_index(ending), _katakana(katakana))


class Converter:
    """Converts a text that comes in blocks, such as a file read piece by piece.

    feed returns all that can be written so far, finish the rest; any split of the input gives
    the bytes of one convert_bytes call, and memory stays bounded. After finish, or after a
    SegmentTooLong (whose ``converted`` holds that call's output), feed and finish raise
    ValueError.
    """

    def __init__(
        self, *, encoding: str = "utf-8", ending: Ending = "nya", katakana: bool = False
    ) -> None:
        self._native = _porope.Converter(_utf8(encoding), _ending_index(ending), _katakana(katakana))

    def feed(self, data: Buffer) -> bytes:
        """Converts the next block and returns what can be written: all but the unfinished segment."""
        return _complete(self._native.feed(data))

    def finish(self) -> bytes:
        """Ends the input and returns the unfinished segment."""
        return _complete(self._native.finish())
