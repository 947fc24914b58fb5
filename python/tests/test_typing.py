"""The package's types, as a type checker sees the installed package (py.typed and stubs)."""

import subprocess
import sys
import textwrap

import pytest

pytest.importorskip("mypy", reason="the type check needs mypy (Debian: python3-mypy)")

USES = """
    import porope

    text: str = porope.convert("です。", ending="nyan", katakana=True)
    data: bytes = porope.convert_bytes(bytearray(b"x"), encoding="sjis")
    data = porope.convert_bytes(memoryview(b"x"), ending="myah")
    ending: str = porope.ending_text(ending="mya", katakana=False)
    converter = porope.Converter(encoding="cp932")
    data = converter.feed(b"") + converter.finish()
    try:
        porope.convert("x")
    except porope.SegmentTooLong as error:
        converted: str | bytes = error.converted
    endings: tuple[porope.Ending, ...] = porope.ENDINGS
    text = porope.convert("です。", custom_ending="でござる", katakana=True)
    text = porope.convert("です。", ending="nyan", custom_ending=None)
    data = porope.convert_bytes(b"x", encoding="sjis", custom_ending="ぺこ")
    ending = porope.ending_text(custom_ending="")
    converter = porope.Converter(encoding="cp932", custom_ending="だワン")
    own: str | None = None
    text = porope.convert("です。", custom_ending=own)
    try:
        porope.convert("x", custom_ending="🐱" * 17)
    except porope.InvalidEnding as refused:
        reason: porope.EndingFault = refused.reason
        refused_text: str = refused.ending
    style = porope.Style("ending ぺこ\\nstrip です\\n")
    style = porope.Style(b"strip \\xe3\\x81\\xa0\\n")
    style = porope.Style.built_in("samurai")
    name: str = style.name + style.text
    listed: list[tuple[str, str]] = porope.built_in_styles()
    text = porope.convert("です。", style=style, ending="nyan")
    text = porope.convert("です。", style="kansai", custom_ending="ぺこ", katakana=True)
    data = porope.convert_bytes(b"x", encoding="sjis", style=style)
    ending = porope.ending_text(style="ojousama")
    converter = porope.Converter(encoding="utf-8", style=None)
    styles: set[porope.Style] = {style}
    try:
        porope.Style("bogus")
    except porope.InvalidStyle as invalid:
        line: int = invalid.line
        fault: porope.StyleFault = invalid.fault
        why: str = invalid.reason
"""

MISUSES = {
    "ending that does not exist": 'porope.convert("x", ending="meow")',
    "str for bytes": 'porope.convert_bytes("x")',
    "bytes for str": 'porope.convert(b"x")',
    "str result taken as bytes": 'result: bytes = porope.convert("x")',
    "positional setting": 'porope.convert_bytes(b"x", "utf-8")',
    "ending and custom_ending": 'porope.convert("x", ending="nya", custom_ending="ぺこ")',
    "both, to a Converter": 'porope.Converter(ending="mya", custom_ending="ぺこ")',
    "custom_ending of bytes": 'porope.ending_text(custom_ending=b"pe")',
    "style of another type": 'porope.convert("x", style=3)',
    "style given positionally": 'porope.convert_bytes(b"x", "utf-8", "nya", None, False, "cat")',
    "a Style's text set": 'porope.Style("").text = "strip x"',
    "a Style of a list": 'porope.Style(["strip x"])',
    "a fault's line taken as str": 'line: str = porope.InvalidStyle(1, "control", "x").line',
    "both endings beside a style": 'porope.Converter(style="cat", ending="mya", custom_ending="ぺこ")',
}


def mypy(tmp_path, source):
    path = tmp_path / "uses.py"
    path.write_text(textwrap.dedent(source), encoding="utf-8")
    return subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--cache-dir", str(tmp_path / "cache"),
         "--python-executable", sys.executable, str(path)],
        capture_output=True, text=True, check=False)


def test_uses_check(tmp_path):
    done = mypy(tmp_path, USES)
    assert done.returncode == 0, done.stdout


@pytest.mark.parametrize("line", MISUSES.values(), ids=MISUSES.keys())
def test_misuses_are_found(tmp_path, line):
    done = mypy(tmp_path, "import porope\n" + line + "\n")
    assert done.returncode == 1 and "error:" in done.stdout, done.stdout
