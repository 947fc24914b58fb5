"""Cat-like sentence endings for Japanese text, byte for byte as the porope command writes them.

Before each of the marks … 。 ！ 」 ？ the chain of sentence-final particles and polite endings
becomes the chosen ending (にゃ by default), or an ending of the user's own; a Style (the
command's -f) chooses the rows, the marks and the endings. Text is UTF-8 or the Shift_JIS of code page 932,
which Python's codec cp932 decodes (its codec shift_jis lacks the Windows characters).
"""

from __future__ import annotations

import codecs
import enum
import sys
from collections.abc import Iterable
from typing import TYPE_CHECKING, Any, Callable, Literal, NoReturn, TypeVar, Union, overload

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
    "InvalidStyle",
    "SegmentTooLong",
    "Style",
    "StyleFault",
    "built_in_styles",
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


StyleFault = Literal[
    "too_large", "not_utf8", "control", "unknown_directive", "missing_field", "extra_field",
    "bad_name", "bad_text", "bad_ending", "bad_mark", "too_many_marks", "repeated",
    "unknown_mark", "mark_in_old", "not_in_shift_jis",
]


class InvalidStyle(ValueError):
    """A style's text has a fault, or the style cannot convert Shift_JIS text.

    ``line`` is the line of the fault, counted from 1 (0 for a text over 256 KiB); ``reason``
    the library's reason in English, such as "unknown directive"; ``fault`` its name, such as
    ``"unknown_directive"``, or ``"not_in_shift_jis"`` for a style that Shift_JIS text cannot
    use (an emoji in an ending or a new text, a one-byte mark that can be a second byte).
    """

    def __init__(self, line: int, fault: StyleFault, reason: str) -> None:
        where = f"line {line}: " if line else ""
        super().__init__(f"the style cannot be used: {where}{reason}")
        self.line = line
        self.fault = fault
        self.reason = reason

    def __reduce__(self) -> tuple[type[InvalidStyle], tuple[int, StyleFault, str]]:
        return (type(self), (self.line, self.fault, self.reason))


def _invalid_style(refused: Exception) -> NoReturn:
    line, fault, reason = refused.args
    raise InvalidStyle(line, fault, reason) from None


class Style:
    """A style (porope-style(5)): the old endings in front of a mark and what replaces them,
    the marks that end a sentence and the ending in front of each.

    Style(text) parses and checks the text (str, or its UTF-8 bytes) once and raises
    InvalidStyle for the fault on its earliest line; Style.built_in(id) is a built-in style.
    A Style is immutable and hashable, compares by its text, and pickles as its text, so that
    it travels to worker processes.
    """

    __slots__ = ("_native", "_text")
    _native: Any
    _text: str

    def __init__(self, text: str | bytes) -> None:
        if isinstance(text, str):
            data = text.encode("utf-8", "surrogatepass")  # the library refuses a lone surrogate
        elif isinstance(text, bytes):
            data = text
        else:
            raise TypeError(f"a style's text must be str or bytes, not {_type_name(text)}")
        try:
            native = _porope.Style(data)
        except _porope.BadStyle as refused:
            _invalid_style(refused)
        object.__setattr__(self, "_native", native)
        object.__setattr__(self, "_text", native.text)

    @classmethod
    def built_in(cls, id: str) -> Style:
        """The style that comes with porope under id ("cat", "samurai", ...; see built_in_styles)."""
        if not isinstance(id, str):
            raise TypeError(f"a built-in style's id must be str, not {_type_name(id)}")
        if id not in _BUILT_IN_IDS:
            raise ValueError(
                f"no built-in style {id!r}; the built-in styles are {', '.join(_BUILT_IN_IDS)}"
            )
        style = cls.__new__(cls)
        native = _porope.Style.built_in(id)
        object.__setattr__(style, "_native", native)
        object.__setattr__(style, "_text", native.text)
        return style

    @property
    def name(self) -> str:
        """The display name of its name line; "" without one."""
        name: str = self._native.name
        return name

    @property
    def text(self) -> str:
        """The text it was made from."""
        return self._text

    def __setattr__(self, name: str, value: object) -> NoReturn:
        raise AttributeError(f"a Style is immutable; it has no attribute {name!r} to set")

    def __delattr__(self, name: str) -> NoReturn:
        raise AttributeError("a Style is immutable")

    def __eq__(self, other: object) -> bool:
        return self._text == other._text if isinstance(other, Style) else NotImplemented

    def __hash__(self) -> int:
        return hash((Style, self._text))

    def __repr__(self) -> str:
        return f"<porope.Style {self.name!r}>" if self.name else "<porope.Style>"

    def __reduce__(self) -> tuple[type[Style], tuple[str]]:
        return (type(self), (self._text,))


_BUILT_IN_STYLES: tuple[tuple[str, str], ...] = tuple(
    (id, name) for id, name in _porope.built_in_styles()
)
_BUILT_IN_IDS: tuple[str, ...] = tuple(id for id, _ in _BUILT_IN_STYLES)


def built_in_styles() -> list[tuple[str, str]]:
    """The styles that come with porope, as (id, display name): ("samurai", "侍"), ..."""
    return list(_BUILT_IN_STYLES)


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


def _style_choice(
    style: Style | str | None, ending: Ending | _Given, custom_ending: str | None
) -> dict[str, Any]:
    """The extension's style arguments: the style, and whether an ending given beside it goes in
    front of every mark over the style's ending lines, as the command's ending options do."""
    if style is None:
        return {}
    if isinstance(style, str):
        style = Style.built_in(style)
    elif not isinstance(style, Style):
        raise TypeError(
            f"style must be a porope.Style, a built-in style's id or None, not {_type_name(style)}"
        )
    ending_wins = ending is not _NOT_GIVEN or custom_ending is not None
    return {"style": style._native, "ending_wins": ending_wins}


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
    utf8: bool,
    ending: Ending | _Given,
    custom_ending: str | None,
    katakana: bool,
    style: Style | str | None,
) -> _porope.Settings:
    """The extension's settings, which the library checks; its refusal of the ending or the
    style is named."""
    index, custom = _ending_choice(ending, custom_ending)
    styled = _style_choice(style, ending, custom_ending)
    checked_katakana = _katakana(katakana)
    try:
        return _porope.Settings(utf8, index, checked_katakana, custom, **styled)
    except _porope.BadEnding as refused:
        assert custom is not None
        raise InvalidEnding(custom, refused.args[0]) from None
    except _porope.BadStyle as refused:
        _invalid_style(refused)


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
    style: Style | str | None = None,
) -> _porope.Settings:
    """The settings of the options that convert takes; every function on str shares them."""
    return _settings(True, ending, custom_ending, katakana, style)


def _byte_settings(
    *,
    encoding: str = "utf-8",
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
    style: Style | str | None = None,
) -> _porope.Settings:
    """The settings of the options that convert_bytes and Converter take."""
    return _settings(_utf8(encoding), ending, custom_ending, katakana, style)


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
    text: str,
    *,
    ending: Ending = ...,
    custom_ending: None = ...,
    katakana: bool = ...,
    style: Style | str | None = ...,
) -> str: ...
@overload
def convert(
    text: str, *, custom_ending: str | None, katakana: bool = ..., style: Style | str | None = ...
) -> str: ...
def convert(
    text: str,
    *,
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
    style: Style | str | None = None,
) -> str:
    """Converts the characters of text as the command does in UTF-8 (``porope -u``).

    custom_ending, an ending of the user's own, takes the place of ending (see InvalidEnding).
    style, a Style or a built-in style's id, takes the place of the built-in rows and marks, and
    its ending lines that of ending, unless ending or custom_ending is given too: that ending
    then goes in front of every mark, as the command's ending options win over -f.
    Raises UnicodeEncodeError for a string that UTF-8 cannot encode (a lone surrogate) and
    SegmentTooLong for a segment that outgrows the read limit.
    """
    if not isinstance(text, str):
        raise TypeError(f"text must be str, not {_type_name(text)}")
    settings = _text_settings(
        ending=ending, custom_ending=custom_ending, katakana=katakana, style=style
    )
    return _complete(_porope.convert(text, settings))


@overload
def convert_bytes(
    data: Buffer,
    *,
    encoding: str = ...,
    ending: Ending = ...,
    custom_ending: None = ...,
    katakana: bool = ...,
    style: Style | str | None = ...,
) -> bytes: ...
@overload
def convert_bytes(
    data: Buffer,
    *,
    encoding: str = ...,
    custom_ending: str | None,
    katakana: bool = ...,
    style: Style | str | None = ...,
) -> bytes: ...
def convert_bytes(
    data: Buffer,
    *,
    encoding: str = "utf-8",
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
    style: Style | str | None = None,
) -> bytes:
    """Converts a bytes-like object to the bytes that the command writes for it.

    encoding is "utf-8" or "shift_jis" (code page 932), or another name of those codecs such
    as "utf8", "sjis" or "cp932"; any other raises LookupError. Bytes that are not well-formed
    pass through unchanged. Raises SegmentTooLong for a segment that outgrows the read limit,
    InvalidEnding for a custom_ending and InvalidStyle for a style that cannot be used in the
    encoding.
    """
    settings = _byte_settings(
        encoding=encoding,
        ending=ending,
        custom_ending=custom_ending,
        katakana=katakana,
        style=style,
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
def ending_text(
    *,
    ending: Ending = ...,
    custom_ending: None = ...,
    katakana: bool = ...,
    style: Style | str | None = ...,
) -> str: ...
@overload
def ending_text(
    *, custom_ending: str | None, katakana: bool = ..., style: Style | str | None = ...
) -> str: ...
def ending_text(
    *,
    ending: Ending | _Given = _NOT_GIVEN,
    custom_ending: str | None = None,
    katakana: bool = False,
    style: Style | str | None = None,
) -> str:
    """The ending that takes the old endings' place, such as "にゃ" or, in katakana, "ニャ".

    With a style that has an ending line (and no ending given beside it), that line's ending.
    """
    settings = _text_settings(
        ending=ending, custom_ending=custom_ending, katakana=katakana, style=style
    )
    return _porope.ending_text(settings)


class Converter:
    """Converts a text that comes in blocks, such as a file read piece by piece.

    feed returns all that can be written so far, finish the rest; any split of the input gives
    the bytes of one convert_bytes call, and memory stays bounded. An unusable custom_ending
    raises InvalidEnding, and an unusable style InvalidStyle, when the converter is made. After
    finish, or after a SegmentTooLong (whose ``converted`` holds that call's output), feed and
    finish raise ValueError.
    """

    @overload
    def __init__(
        self,
        *,
        encoding: str = ...,
        ending: Ending = ...,
        custom_ending: None = ...,
        katakana: bool = ...,
        style: Style | str | None = ...,
    ) -> None: ...
    @overload
    def __init__(
        self,
        *,
        encoding: str = ...,
        custom_ending: str | None,
        katakana: bool = ...,
        style: Style | str | None = ...,
    ) -> None: ...
    def __init__(
        self,
        *,
        encoding: str = "utf-8",
        ending: Ending | _Given = _NOT_GIVEN,
        custom_ending: str | None = None,
        katakana: bool = False,
        style: Style | str | None = None,
    ) -> None:
        settings = _byte_settings(
            encoding=encoding,
            ending=ending,
            custom_ending=custom_ending,
            katakana=katakana,
            style=style,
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
