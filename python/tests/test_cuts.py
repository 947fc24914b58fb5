"""The cuts of a large text, found on windows in front of each place, are where a reading from
the start starts a segment: the pieces, converted alone and joined, are the whole's conversion,
on random texts of marks, chains, 00 bytes and bytes that are no text, in both encodings."""

import io
import random

import pytest

pytest.importorskip("fsspec")

import porope  # noqa: E402
from porope.dask import _cuts  # noqa: E402

PIECES = ["です", "。", "！", "…", "」", "？", "かしら", "なのです", "雨", "\x00", "a", "ね", "ます",
          "😀"]
MARK_BYTES = [0x81, 0xE3, 0xEF, 0xE2, 0x80, 0x82, 0x42, 0xBC, 0x00]


def random_text(rng, utf8, long_segment):
    out = bytearray()
    for _ in range(rng.randrange(50, 3000)):
        roll = rng.random()
        if roll < 0.15:
            out.append(rng.randrange(256))
        elif roll < 0.2:
            out.append(rng.choice(MARK_BYTES))
        else:
            try:
                out += rng.choice(PIECES).encode("utf-8" if utf8 else "cp932")
            except UnicodeEncodeError:
                pass
    if long_segment:
        at = rng.randrange(len(out) + 1)
        out[at:at] = b"x" * rng.randrange(16000, 40000)
    return bytes(out)


def converted(data, options, start=0):
    """The conversion of data, and where it stopped (None for a normal end)."""
    converter = porope.Converter(**options)
    try:
        return converter.feed(data) + converter.finish(), None
    except porope.SegmentTooLong as stop:
        return stop.converted, start + porope._porope.unconverted_from(
            data, porope._byte_settings(**options))


@pytest.mark.parametrize("seed", range(8))
def test_pieces_join_into_the_whole(seed, monkeypatch):
    rng = random.Random(seed)
    window = rng.choice([300, _cuts.WINDOW])
    monkeypatch.setattr(_cuts, "WINDOW", window)
    for trial in range(40):
        utf8 = trial % 2 == 0
        options = {"encoding": "utf-8" if utf8 else "shift_jis"}
        if trial % 3 == 0:
            options["custom_ending"] = "だワン！。"
        # A window shorter than the read limit cannot tell a segment past it.
        data = random_text(rng, utf8, window == _cuts.WINDOW and rng.random() < 0.4)
        source = io.BytesIO(data)
        step = rng.randrange(1, 400)
        cuts = [0]
        for offset in range(step, len(data), step):
            cut = _cuts.text_cut(source, offset, options)
            if cut is not None:
                assert cuts[-1] <= cut <= offset
                cuts.append(cut)
        cuts.append(len(data))
        joined, stopped = b"", None
        for start, end in zip(cuts, cuts[1:]):
            piece, stop = converted(data[start:end], options)
            joined += piece
            if stop is not None:
                stopped = _cuts.stop_offset(source, start, end, options)
                break
        assert (joined, stopped) == converted(data, options)


def test_line_cuts_follow_a_line_end():
    data = b"a\nbb\n\nccc" + b"d" * 200000 + b"\n"
    source = io.BytesIO(data)
    assert [_cuts.line_cut(source, offset, len(data)) for offset in (0, 1, 2, 3, 5, 6, 7)] == \
        [0, 2, 2, 5, 5, 6, len(data)]
