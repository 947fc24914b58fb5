"""Cat-like sentence endings for Japanese text, byte for byte as the porope command writes them.

Before each of the marks … 。 ！ 」 ？ the chain of sentence-final particles and polite endings
becomes the chosen ending (にゃ by default), or an ending of the user's own. Text is UTF-8 or the Shift_JIS of code page 932,
which Python's codec cp932 decodes (its codec shift_jis lacks the Windows characters).
"""

from __future__ import annotations

import codecs
import enum
import sys
from collections.abc import Iterable
from typing import TYPE_CHECKING, Any, Callable, Literal, TypeVar, Union, overload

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
    "EndingFault",
    "InvalidEnding",
    "SegmentTooLong",
    "convert",
    "convert_bytes",
    "convert_many",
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
    ``bytes`` otherwise. From :func:`convert_many`, ``index`` is the place of the text in the
    list (``None`` elsewhere).
    """

    def __init__(self, converted: str | bytes, index: int | None = None) -> None:
        where = "" if index is None else f"texts[{index}]: "
        super().__init__(
            f"{where}a segment grew past the read limit without a sentence-ending mark; "
            f"converted holds the {len(converted)} "
            f"{'characters' if isinstance(converted, str) else 'bytes'} before it"
        )
        self.converted = converted
        self.index = index

    def __reduce__(self) -> tuple[type[SegmentTooLong], tuple[str | bytes, int | None]]:
        return (type(self), (self.converted, self.index))


EndingFault = Literal["not_utf8", "too_long", "control", "not_in_encoding"]

_FAULTS: dict[str, str] = {
    "not_utf8": "is no well-formed text: it holds a lone surrogate",
    "too_long": "is longer than 16 characters",
    "control": "holds a control character (U+0000 to U+001F, U+007F to U+009F), such as a line end",
    "not_in_encoding": "holds a character that Shift_JIS (code page 932) cannot write",
}


class InvalidEnding(ValueError):
    """The custom_ending cannot be used; ``reason`` says why.

    ``"too_long"``: more than 16 characters; ``"control"``: a control character, such as a line
    end; ``"not_in_encoding"``: a character that Shift_JIS cannot write (an emoji); and
    ``"not_utf8"``: a lone surrogate. ``ending`` is the text that was refused.
    """

    def __init__(self, ending: str, reason: EndingFault) -> None:
        shown = ending if len(ending) <= 40 else ending[:32] + "…"
        super().__init__(f"custom_ending {shown!r} {_FAULTS[reason]}")
        self.ending = ending
        self.reason = reason

    def __reduce__(self) -> tuple[type[InvalidEnding], tuple[str, EndingFault]]:
        return (type(self), (self.ending, self.reason))


class _Given(enum.Enum):
    """The default of ending, which tells an ending not given from the default's spelling."""

    NOT_GIVEN = "nya"


_NOT_GIVEN = _Given.NOT_GIVEN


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


def _ending_choice(ending: Ending | _Given, custom_ending: str | None) -> tuple[int, str | None]:
    """The index of the built-in ending and the custom ending, which takes its place."""
    if custom_ending is None:
        return _ending_index("nya" if ending is _NOT_GIVEN else ending), None
    if not isinstance(custom_ending, str):
        raise TypeError(f"custom_ending must be str or None, not {_type_name(custom_ending)}")
    if ending is not _NOT_GIVEN:
        raise ValueError("ending and custom_ending both choose the ending; give one of them")
    return 0, custom_ending


def _settings(
    utf8: bool, ending: Ending | _Given, custom_ending: str | None, katakana: bool
) -> _porope.Settings:
    """The extension's settings, which the library checks; its refusal of the ending is named."""
    index, custom = _ending_choice(ending, custom_ending)
    checked_katakana = _katakana(katakana)
    try:
        return _porope.Settings(utf8, index, checked_katakana, custom)
    except _porope.BadEnding as refused:
        assert custom is not None
        raise InvalidEnding(custom, refused.args[0]) from None


def _settings_of(
    function: str, maker: Callable[..., _porope.Settings], options: dict[str, Any]
) -> _porope.Settings:
    """The settings of options passed on whole, refused by the name of the function they went to."""
    known = maker.__kwdefaults__ or {}
    for name in options:
        if name not in known:
            raise TypeError(f"{function}() got an unexpected keyword argument {name!r}")
    return maker(**options)


def _text_settings(
    *,
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
) -> _porope.Settings:
    """The settings of the options that convert takes; every function on str shares them."""
    return _settings(True, ending, custom_ending, katakana)


def _byte_settings(
    *,
    encoding: str = "utf-8",
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
) -> _porope.Settings:
    """The settings of the options that convert_bytes and Converter take."""
    return _settings(_utf8(encoding), ending, custom_ending, katakana)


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


# Each function takes ending or custom_ending, not both (custom_ending=None is not given).
@overload
def convert(
    text: str, *, ending: Ending = ..., custom_ending: None = ..., katakana: bool = ...
) -> str: ...
@overload
def convert(text: str, *, custom_ending: str | None, katakana: bool = ...) -> str: ...
def convert(
    text: str,
    *,
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
) -> str:
    """Converts the characters of text as the command does in UTF-8 (``porope -u``).

    custom_ending, an ending of the user's own, takes the place of ending (see InvalidEnding).
    Raises UnicodeEncodeError for a string that UTF-8 cannot encode (a lone surrogate) and
    SegmentTooLong for a segment that outgrows the read limit.
    """
    if not isinstance(text, str):
        raise TypeError(f"text must be str, not {_type_name(text)}")
    settings = _text_settings(ending=ending, custom_ending=custom_ending, katakana=katakana)
    return _complete(_porope.convert(text, settings))


@overload
def convert_bytes(
    data: Buffer,
    *,
    encoding: str = ...,
    ending: Ending = ...,
    custom_ending: None = ...,
    katakana: bool = ...,
) -> bytes: ...
@overload
def convert_bytes(
    data: Buffer, *, encoding: str = ..., custom_ending: str | None, katakana: bool = ...
) -> bytes: ...
def convert_bytes(
    data: Buffer,
    *,
    encoding: str = "utf-8",
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
) -> bytes:
    """Converts a bytes-like object to the bytes that the command writes for it.

    encoding is "utf-8" or "shift_jis" (code page 932), or another name of those codecs such
    as "utf8", "sjis" or "cp932"; any other raises LookupError. Bytes that are not well-formed
    pass through unchanged. Raises SegmentTooLong for a segment that outgrows the read limit,
    InvalidEnding for a custom_ending that cannot be used in the encoding.
    """
    settings = _byte_settings(
        encoding=encoding, ending=ending, custom_ending=custom_ending, katakana=katakana
    )
    return _complete(_porope.convert_bytes(data, settings))


def convert_many(texts: Iterable[str | None], **options: Any) -> list[str | None]:
    """Converts each text alone, exactly as convert(text, **options) does, in one call.

    texts is any iterable of str and None; the list returned holds the converted texts in the
    same order and None where None was. The options are those of convert. The conversions run
    with the GIL released. A text that UTF-8 cannot encode raises UnicodeEncodeError, one with a
    segment that outgrows the read limit SegmentTooLong, whose index names it.
    """
    settings = _settings_of("convert_many", _text_settings, options)
    results, too_long = _porope.convert_many(list(texts), settings, False)
    if too_long:
        first = too_long[0]
        converted = results[first]
        assert converted is not None
        raise SegmentTooLong(converted, first)
    return results


@overload
def ending_text(*, ending: Ending = ..., custom_ending: None = ..., katakana: bool = ...) -> str: ...
@overload
def ending_text(*, custom_ending: str | None, katakana: bool = ...) -> str: ...
def ending_text(
    *,
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
) -> str:
    """The ending that takes the old endings' place, such as "にゃ" or, in katakana, "ニャ"."""
    settings = _text_settings(ending=ending, custom_ending=custom_ending, katakana=katakana)
    return _porope.ending_text(settings)


class Converter:
    """Converts a text that comes in blocks, such as a file read piece by piece.

    feed returns all that can be written so far, finish the rest; any split of the input gives
    the bytes of one convert_bytes call, and memory stays bounded. An unusable custom_ending
    raises InvalidEnding when the converter is made. After finish, or after a
    SegmentTooLong (whose ``converted`` holds that call's output), feed and finish raise
    ValueError.
    """

    @overload
    def __init__(
        self,
        *,
        encoding: str = ...,
        ending: Ending = ...,
        custom_ending: None = ...,
        katakana: bool = ...,
    ) -> None: ...
    @overload
    def __init__(
        self, *, encoding: str = ..., custom_ending: str | None, katakana: bool = ...
    ) -> None: ...
    def __init__(
        self,
        *,
        encoding: str = "utf-8",
        ending: Ending | _Given = _NOT_GIVEN,
        custom_ending: str | None = None,
        katakana: bool = False,
    ) -> None:
        settings = _byte_settings(
            encoding=encoding, ending=ending, custom_ending=custom_ending, katakana=katakana
        )
        self._native = _porope.Converter(settings)

    def feed(self, data: Buffer) -> bytes:
        """Converts the next block and returns what can be written: all but the unfinished segment."""
        return _complete(self._native.feed(data))

    def finish(self) -> bytes:
        """Ends the input and returns the unfinished segment."""
        return _complete(self._native.finish())

    def feed_into(self, data: Buffer, output: bytearray) -> int:
        """Converts the next block into the start of output and returns the size written.

        output is a bytearray kept from call to call; it grows when a block needs more room and
        never shrinks, so a stream converted this way allocates nothing per block. No view of
        output may be held during the call (BufferError).
        """
        return self._into(self._native.feed_into(data, output), output)

    def finish_into(self, output: bytearray) -> int:
        """Ends the input and writes the unfinished segment into the start of output."""
        return self._into(self._native.finish_into(output), output)

    @staticmethod
    def _into(result: tuple[int, bool], output: bytearray) -> int:
        size, normal = result
        if not normal:
            raise SegmentTooLong(bytes(output[:size]))
        return size
