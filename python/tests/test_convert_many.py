"""convert_many converts each text alone, exactly as convert does; feed_into writes where told."""

import random

import pytest

import porope
from cases import CUSTOM_ENDINGS, TEXTS, TOO_LONG, encoded
from test_threads import ticks_during

OPTIONS = [
    {},
    {"ending": "nyan", "katakana": True},
    {"ending": "myah"},
    {"custom_ending": "だワン！。"},
    {"custom_ending": CUSTOM_ENDINGS["the empty ending"][0]},
]


@pytest.mark.parametrize("options", OPTIONS, ids=str)
def test_each_text_as_convert_converts_it(command, prose, options):
    texts = list(TEXTS.values()) + prose.splitlines(keepends=True) + [prose]
    expected = [porope.convert(text, **options) for text in texts]
    assert porope.convert_many(texts, **options) == expected
    assert expected[-1].encode() == command.run(
        prose.encode(), utf8=True, ending=options.get("ending", "nya"),
        katakana=options.get("katakana", False), custom_ending=options.get("custom_ending"))


def test_none_stays_none_and_any_iterable_goes():
    texts = (text for text in [None, "雨です。", None, "", None])
    assert porope.convert_many(texts) == [None, "雨にゃ。", None, "", None]
    assert porope.convert_many([]) == []


def test_a_segment_too_long_names_its_text():
    texts = ["雨です。", "晴れです。" + TOO_LONG, TOO_LONG]
    with pytest.raises(porope.SegmentTooLong) as raised:
        porope.convert_many(texts)
    assert raised.value.index == 1
    assert raised.value.converted == "晴れにゃ。"
    assert "texts[1]" in str(raised.value)


@pytest.mark.parametrize("texts, error", [
    (["雨", b"bytes"], TypeError),
    (["雨", 3], TypeError),
    (["\ud800です。"], UnicodeEncodeError),
])
def test_what_convert_refuses_is_refused(texts, error):
    with pytest.raises(error):
        porope.convert_many(texts)


@pytest.mark.parametrize("options, error", [
    ({"encoding": "utf-8"}, TypeError),  # convert takes no encoding
    ({"ending": "wan"}, ValueError),
    ({"ending": "nya", "custom_ending": "ぺこ"}, ValueError),
    ({"katakana": 1}, TypeError),
    ({"custom_ending": "あ" * 17}, porope.InvalidEnding),
])
def test_the_options_are_those_of_convert(options, error):
    with pytest.raises(error) as raised:
        porope.convert_many(["雨です。"], **options)
    if error is TypeError and "encoding" in options:
        assert "convert_many() got an unexpected keyword argument 'encoding'" in str(raised.value)


def test_many_texts_let_other_threads_run(prose):
    texts = [prose] * (32 * 1024 * 1024 // len(prose.encode()))
    assert ticks_during(lambda: porope.convert_many(texts)) > 0


@pytest.mark.parametrize("encoding, utf8", [("utf-8", True), ("shift_jis", False)])
def test_feed_into_gives_the_bytes_of_convert_bytes(command, prose, encoding, utf8):
    data = encoded(prose * 40 + "雨。" * 3000, utf8) + b"\x00\x81\x00B"
    expected = command.run(data, utf8=utf8, ending="nyah")
    converter = porope.Converter(encoding=encoding, ending="nyah")
    output = bytearray(16)  # grows as it must
    written = bytearray()
    rng = random.Random(7)
    at = 0
    while at < len(data):
        step = rng.randrange(1, 70000)
        size = converter.feed_into(memoryview(data)[at:at + step], output)
        written += output[:size]
        at += step
    written += output[:converter.finish_into(output)]
    assert written == expected


def test_feed_into_refuses_what_is_no_bytearray():
    with pytest.raises(TypeError):
        porope.Converter().feed_into(b"", b"")  # type: ignore[arg-type]


def test_feed_into_raises_segment_too_long_with_what_came_before():
    converter = porope.Converter()
    with pytest.raises(porope.SegmentTooLong) as raised:
        converter.feed_into(("雨です。" + TOO_LONG).encode(), bytearray())
    assert raised.value.converted == "雨にゃ。".encode()
