"""A segment that outgrows the read limit: what came before it, as the command writes it."""

import pickle

import pytest

import porope
from cases import ENCODINGS, TOO_LONG, encoded

BEFORE = "雨です。晴れだなあ！"


def command_parts(command, data, utf8, ending="nya"):
    """The command's converted text before the long segment, and its message after it."""
    message = command.run(encoded(TOO_LONG, utf8), utf8=utf8, ending=ending)
    output = command.run(data, utf8=utf8, ending=ending)
    assert output.endswith(message) and message
    return output[: len(output) - len(message)]


@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_convert_bytes_keeps_what_came_before(command, encoding, utf8):
    data = encoded(BEFORE + TOO_LONG + "です。", utf8)
    with pytest.raises(porope.SegmentTooLong) as raised:
        porope.convert_bytes(data, encoding=encoding, ending="nyo")
    assert type(raised.value.converted) is bytes
    assert raised.value.converted == command_parts(command, data, utf8, ending="nyo")


def test_convert_keeps_a_str(command):
    text = BEFORE + TOO_LONG
    with pytest.raises(porope.SegmentTooLong) as raised:
        porope.convert(text)
    assert raised.value.converted == command_parts(command, text.encode(), True).decode()


def test_at_the_very_start_nothing_was_converted():
    with pytest.raises(porope.SegmentTooLong) as raised:
        porope.convert(TOO_LONG)
    assert raised.value.converted == ""


def converted_until_too_long(converter, blocks):
    """All the converter gave, up to and with the converted text of the SegmentTooLong."""
    outputs = []
    try:
        for block in blocks:
            outputs.append(converter.feed(block))
        converter.finish()
    except porope.SegmentTooLong as error:
        outputs.append(error.converted)
        return b"".join(outputs)
    pytest.fail("neither feed nor finish raised SegmentTooLong")


@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_converter_gives_what_the_failing_call_converted(command, encoding, utf8):
    half = encoded(TOO_LONG[: len(TOO_LONG) // 2], utf8)
    blocks = [encoded(BEFORE, utf8), half, half, encoded("です。", utf8)]
    converted = converted_until_too_long(porope.Converter(encoding=encoding), blocks)
    assert converted == command_parts(command, b"".join(blocks), utf8)


@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_converter_takes_no_more_after_a_segment_too_long(encoding, utf8):
    converter = porope.Converter(encoding=encoding)
    converted_until_too_long(converter, [encoded(TOO_LONG, utf8)])
    with pytest.raises(ValueError, match="no more input") as after_feed:
        converter.feed(b"")
    with pytest.raises(ValueError, match="no more input") as after_finish:
        converter.finish()
    assert not isinstance(after_feed.value, porope.SegmentTooLong)
    assert not isinstance(after_finish.value, porope.SegmentTooLong)


def test_converter_takes_no_more_after_finish():
    converter = porope.Converter()
    converter.finish()
    with pytest.raises(ValueError, match="finished"):
        converter.feed(b"x")
    with pytest.raises(ValueError, match="finished"):
        converter.finish()


def test_the_error_is_a_value_error_that_pickles():
    error = porope.SegmentTooLong(b"\x82\xc9")
    assert isinstance(error, ValueError)
    copy = pickle.loads(pickle.dumps(error))
    assert type(copy) is porope.SegmentTooLong and copy.converted == b"\x82\xc9"
    assert str(copy) == str(error)
