"""The Converter gives the bytes of one call for any split of the input."""

import random

import pytest

import porope
from cases import ENCODINGS, RAW_BYTES, encoded

SEEDS = range(8)


def random_blocks(data, rng, largest):
    start = 0
    while start < len(data):
        size = rng.randint(0, largest)
        yield data[start : start + size]
        start += size


def fed(blocks, **settings):
    converter = porope.Converter(**settings)
    return b"".join(converter.feed(block) for block in blocks) + converter.finish()


def long_prose(prose, utf8):
    # Many segments, and pieces of bytes that are no text between them.
    text = encoded(prose, utf8)
    return text * 30 + b"".join(RAW_BYTES.values()) + text


@pytest.mark.parametrize("seed", SEEDS)
@pytest.mark.parametrize("largest", [1, 7, 300, 70000])
@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_random_splits_of_prose(prose, encoding, utf8, largest, seed):
    data = long_prose(prose, utf8)
    rng = random.Random(f"{seed}-{largest}")
    expected = porope.convert_bytes(data, encoding=encoding, ending="nyan", katakana=True)
    blocks = list(random_blocks(data, rng, largest))
    assert fed(blocks, encoding=encoding, ending="nyan", katakana=True) == expected


@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_byte_by_byte(prose, encoding, utf8):
    data = encoded(prose, utf8)
    blocks = [data[i : i + 1] for i in range(len(data))]
    assert fed(blocks, encoding=encoding) == porope.convert_bytes(data, encoding=encoding)


@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_only_the_unfinished_segment_waits(encoding, utf8):
    converter = porope.Converter(encoding=encoding)
    finished, unfinished = encoded("雨です。晴れです！", utf8), encoded("曇りです", utf8)
    assert converter.feed(finished + unfinished) == porope.convert_bytes(finished, encoding=encoding)
    assert converter.finish() == porope.convert_bytes(unfinished, encoding=encoding)


def test_empty_input():
    assert fed([]) == b""
    assert fed([b"", b""]) == b""
