"""Wrong arguments raise the error that names them; nothing falls back to a default."""

import pytest

import porope


def calls(**keywords):
    """Each function and the Converter, given the keywords (encoding only for the last two)."""
    return {
        "convert": lambda: porope.convert("です。", **keywords),
        "convert_bytes": lambda: porope.convert_bytes(b"", **keywords),
        "ending_text": lambda: porope.ending_text(**keywords),
        "Converter": lambda: porope.Converter(**keywords),
    }


WRONG_SETTINGS = [
    ({"ending": "NYA"}, ValueError, "ending"),
    ({"ending": "-nya"}, ValueError, "ending"),
    ({"ending": ""}, ValueError, "ending"),
    ({"ending": None}, TypeError, "ending"),
    ({"ending": 0}, TypeError, "ending"),
    ({"ending": b"nya"}, TypeError, "ending"),
    ({"katakana": 1}, TypeError, "katakana"),
    ({"katakana": None}, TypeError, "katakana"),
    ({"katakana": "yes"}, TypeError, "katakana"),
]

WRONG_ENCODINGS = [
    ({"encoding": "latin-1"}, LookupError, "latin-1"),
    ({"encoding": "euc_jp"}, LookupError, "euc_jp"),
    ({"encoding": "shift_jis_2004"}, LookupError, "shift_jis_2004"),
    ({"encoding": "utf-8-sig"}, LookupError, "utf-8-sig"),
    ({"encoding": "utf-16"}, LookupError, "utf-16"),
    ({"encoding": "no such codec"}, LookupError, "no such codec"),
    ({"encoding": None}, TypeError, "encoding"),
    ({"encoding": b"utf-8"}, TypeError, "encoding"),
]


@pytest.mark.parametrize("keywords, error, named", WRONG_SETTINGS)
@pytest.mark.parametrize("function", calls())
def test_wrong_settings(function, keywords, error, named):
    with pytest.raises(error, match=named):
        calls(**keywords)[function]()


@pytest.mark.parametrize("keywords, error, named", WRONG_ENCODINGS)
@pytest.mark.parametrize("function", ["convert_bytes", "Converter"])
def test_wrong_encodings(function, keywords, error, named):
    with pytest.raises(error, match=named):
        calls(**keywords)[function]()


@pytest.mark.parametrize("call", [
    lambda: porope.convert(b"bytes"),
    lambda: porope.convert(None),
    lambda: porope.convert_bytes("str"),
    lambda: porope.convert_bytes(123),
    lambda: porope.convert_bytes(None),
    lambda: porope.Converter().feed("str"),
    lambda: porope.Converter().feed([1, 2]),
], ids=["convert bytes", "convert None", "convert_bytes str", "convert_bytes int",
        "convert_bytes None", "feed str", "feed list"])
def test_wrong_input_types(call):
    with pytest.raises(TypeError):
        call()


def test_memory_that_is_not_contiguous():
    with pytest.raises(BufferError):
        porope.convert_bytes(memoryview(b"abcdef")[::2])


@pytest.mark.parametrize("call", [
    lambda: porope.convert("x", "nya"),
    lambda: porope.convert_bytes(b"x", "utf-8"),
    lambda: porope.ending_text("nya"),
    lambda: porope.Converter("utf-8"),
], ids=["convert", "convert_bytes", "ending_text", "Converter"])
def test_settings_are_keywords_only(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize("text", ["\ud800", "雨です。\udfff", "a\udc80b"])
def test_lone_surrogate_raises_as_encode_does(text):
    with pytest.raises(UnicodeEncodeError) as ours:
        porope.convert(text)
    with pytest.raises(UnicodeEncodeError) as encodes:
        text.encode("utf-8")
    assert (ours.value.encoding, ours.value.start, ours.value.end, ours.value.reason) == (
        encodes.value.encoding, encodes.value.start, encodes.value.end, encodes.value.reason)
