"""Styles against the command's -f: every built-in style and a table of styles of one's own in
every function, encoding and form, with and without an ending beside them; the faults with
their lines; and Style as a value (immutable, hashable, picklable) and the keyword's wrong uses."""

import concurrent.futures
import pickle
import random
import re
import subprocess
import tempfile
from pathlib import Path

import pytest

import porope
from cases import PROSE_UTF8, SOURCE_ROOT, encoded

SENTENCES = "\n".join([
    "本当なのです。行くのですか？そうかしら？「雨でした」行くのですか！まあね…終わりです",
    "おはよう。ありがとう！知らないよ。行こう。美しい。行った。静かだね。そうだよね？",
    "あの…えっと…。今日は雨だよね\r\n明日は晴れるかな？\n\n  \nです。  \nまたね",
    "ですわ。でござる。ません。ました。でしょう。だろう？ください。待って。",
    "ちゃうねん。あかんで！ほんまや。せやな。行かない。食べない？",
])
TEXT = SENTENCES + "\n" + PROSE_UTF8.read_text(encoding="utf-8")[:20000]

# Styles of one's own: (text, whether Shift_JIS text can use it, whether it can when an ending
# given beside it wins over its ending lines).
OWN_STYLES = {
    "no directive": ("# 何もない\n", True, True),
    "strip, replace and final": (
        "ending ぞ\nstrip ね\nstrip よ\nreplace です であります\nfinal だ なのだ\nfinal ます\n", True, True),
    "endings for marks": ("ending ッス\nending-for ？ ッスか\nending-for …\nstrip です\n", True, True),
    "marks of its own": ("mark ♪\nmark 。\nending にゃ♪\nstrip だよ\n", True, True),
    "line ends and a mark": (
        "line-end\nmark 。\nending-for line-end にゃ\nending-for 。 にゃん\nstrip だよ\nstrip です\n",
        True, True),
    "CR LF and a byte-order mark": ("\ufeffname 行末\r\nline-end\r\nstrip よね\r\n", True, True),
    "the empty ending": ("ending\nstrip です\n", True, True),
    "an ending Shift_JIS cannot write": ("ending にゃ🐱\nstrip です\n", False, True),
    "a new text Shift_JIS cannot write": ("replace です 🐱\n", False, False),
    "a one-byte mark that can be a second byte": ("mark a\nmark 。\n", False, False),
    "an old text Shift_JIS cannot write": ("strip 🐱\nstrip です\nending ぺこ\n", True, True),
}

# (text, line, fault) of styles that the library refuses.
FAULTY_STYLES = {
    "unknown directive": ("name a\nbogus x\n", 2, "unknown_directive"),
    "missing field": ("\n\nreplace です\n", 3, "missing_field"),
    "extra field": ("strip です ます\n", 1, "extra_field"),
    "second name": ("name a\n# x\nname b\n", 3, "repeated"),
    "ending too long": ("ending " + "あ" * 17 + "\n", 1, "bad_ending"),
    "old text too long": ("strip " + "あ" * 17 + "\n", 1, "bad_text"),
    "mark of two characters": ("mark 。。\n", 1, "bad_mark"),
    "old text holding a mark": ("mark ♪\nstrip だ♪\n", 2, "mark_in_old"),
    "ending-for an unknown mark": ("ending-for ♪ にゃ\n", 1, "unknown_mark"),
    "CR alone": ("strip です\rstrip だ\n", 1, "control"),
    "text over 256 KiB": ("# " + "a" * 256 * 1024 + "\n", 0, "too_large"),
}

ENDING_CHOICES = {"no ending": {}, "nyan": {"ending": "nyan"}, "ぺこ": {"custom_ending": "ぺこ"}}


def run_command(command, data, style, *, utf8, katakana=False, ending=None, custom_ending=None):
    """The command's output with -f, or None and its message when it refuses the style (it then
    opens neither the input nor the output)."""
    with tempfile.TemporaryDirectory() as scratch:
        source, target = Path(scratch) / "input", Path(scratch) / "output"
        source.write_bytes(data)
        arguments = [command.path] + (["-u"] if utf8 else []) + ["-f", style]
        arguments += [f"-{ending}"] if ending else []
        arguments += ["-e", custom_ending] if custom_ending is not None else []
        arguments += ["-k"] if katakana else []
        done = subprocess.run(arguments + ["-i", str(source), "-o", str(target)],
                              capture_output=True, check=False)
        assert done.returncode == 0 and done.stderr == b""
        return (target.read_bytes(), None) if target.exists() else (None, done.stdout)


def through_converter(data, seed, **options):
    converter = porope.Converter(**options)
    chunks, at, pick = [], 0, random.Random(seed)
    while at < len(data):
        size = pick.randint(1, 700)
        chunks.append(converter.feed(data[at:at + size]))
        at += size
    return b"".join(chunks) + converter.finish()


def check_like_command(command, style, command_style, usable_in_sjis=True, usable_if_ending_wins=True):
    for utf8 in (True, False):
        data = encoded(TEXT, utf8) if utf8 else TEXT.encode("cp932", "ignore")
        encoding = "utf-8" if utf8 else "shift_jis"
        for katakana in (False, True):
            for chosen in ENDING_CHOICES.values():
                expected, message = run_command(command, data, command_style, utf8=utf8,
                                                katakana=katakana, **chosen)
                options = dict(chosen, katakana=katakana, style=style)
                usable = utf8 or (usable_if_ending_wins if chosen else usable_in_sjis)
                if not usable:
                    assert expected is None, f"the command takes it: {options}"
                    with pytest.raises(porope.InvalidStyle) as refused:
                        porope.convert_bytes(data, encoding=encoding, **options)
                    assert refused.value.fault == "not_in_shift_jis"
                    with pytest.raises(porope.InvalidStyle):
                        porope.Converter(encoding=encoding, **options)
                    continue
                assert expected is not None, message
                assert porope.convert_bytes(data, encoding=encoding, **options) == expected, options
                assert through_converter(data, len(data), encoding=encoding, **options) == expected
                if utf8:
                    assert porope.convert(TEXT, **options) == expected.decode(), options


@pytest.mark.parametrize("style_id", [style_id for style_id, _ in porope.built_in_styles()])
def test_every_built_in_style_converts_as_the_command_does(command, style_id):
    check_like_command(command, style_id, style_id)
    check_like_command(command, porope.Style.built_in(style_id), style_id)


@pytest.mark.parametrize("name", OWN_STYLES)
def test_styles_of_ones_own_convert_as_the_command_does(command, tmp_path, name):
    text, usable_in_sjis, usable_if_ending_wins = OWN_STYLES[name]
    path = tmp_path / "own.style"
    path.write_bytes(text.encode())
    check_like_command(command, porope.Style(text), str(path), usable_in_sjis, usable_if_ending_wins)
    assert porope.Style(text.encode()) == porope.Style(text)


def help_ending(command, style, **options):
    """The ending the command's help screen shows with the style, on its -i line."""
    done = subprocess.run([command.path, "-u", "-f", style]
                          + ([f"-{options['ending']}"] if "ending" in options else [])
                          + (["-e", options["custom_ending"]] if "custom_ending" in options else [])
                          + (["-k"] if options.get("katakana") else []) + ["-h"],
                          capture_output=True, check=True)
    return re.search("入力ファイル名を指定する(.*)。\n", done.stdout.decode()).group(1)


@pytest.mark.parametrize("style_id", [style_id for style_id, _ in porope.built_in_styles()])
def test_ending_text_is_the_ending_the_command_shows(command, style_id):
    for chosen in ENDING_CHOICES.values():
        for katakana in (False, True):
            expected = help_ending(command, style_id, katakana=katakana, **chosen)
            assert porope.ending_text(style=style_id, katakana=katakana, **chosen) == expected


@pytest.mark.parametrize("name", FAULTY_STYLES)
def test_a_fault_is_invalid_style_with_the_line_the_command_names(command, tmp_path, name):
    text, line, fault = FAULTY_STYLES[name]
    path = tmp_path / "faulty.style"
    path.write_bytes(text.encode())
    expected, message = run_command(command, "です。".encode(), str(path), utf8=True)
    assert expected is None
    assert int(re.search(rb"\n   (\d+)", message).group(1)) == line
    for source in (text, text.encode()):
        with pytest.raises(porope.InvalidStyle) as refused:
            porope.Style(source)
        assert isinstance(refused.value, ValueError)
        assert (refused.value.line, refused.value.fault) == (line, fault)
        assert refused.value.reason in str(refused.value)
        assert (f"line {line}: " in str(refused.value)) == (line != 0)


@pytest.mark.parametrize("source, line", [
    ("strip です\nstrip \ud800\n", 2),
    (b"strip \xe3\x81\xa7\n\n\xff\xfe\n", 3),
    (b"# \x82\xa0\n", 1),
])
def test_text_that_is_not_utf8_is_a_fault_on_its_line(source, line):
    with pytest.raises(porope.InvalidStyle) as refused:
        porope.Style(source)
    assert (refused.value.line, refused.value.fault) == (line, "not_utf8")


def test_built_in_styles_their_ids_names_and_texts():
    listed = porope.built_in_styles()
    assert [style_id for style_id, _ in listed] == ["cat", "chat", "kansai", "ojousama", "samurai"]
    for style_id, name in listed:
        style = porope.Style.built_in(style_id)
        assert style.name == name
        assert style.text == (SOURCE_ROOT / "styles" / f"{style_id}.style").read_text(encoding="utf-8")
        assert style == porope.Style(style.text) and hash(style) == hash(porope.Style(style.text))
    assert dict(listed)["cat"] == "猫"


def test_a_style_is_an_immutable_hashable_value_that_pickles_as_its_text():
    text = "name ぺこの口調\nending ぺこ\nstrip です\n"
    style = porope.Style(text)
    assert (style.name, style.text) == ("ぺこの口調", text)
    assert porope.Style("strip です\n").name == ""
    for attribute in ("name", "text", "_native", "other"):
        with pytest.raises(AttributeError):
            setattr(style, attribute, "x")
    with pytest.raises(AttributeError):
        del style.text
    copy = pickle.loads(pickle.dumps(style))
    assert copy == style and hash(copy) == hash(style) and copy is not style
    assert {style: 1}[porope.Style(text)] == 1
    assert style != porope.Style("ending ぺこ\n") and style != text
    assert porope.convert("雨です。", style=copy) == "雨ぺこ。"
    refused = pytest.raises(porope.InvalidStyle, porope.Style, "bogus\n").value
    again = pickle.loads(pickle.dumps(refused))
    assert (again.line, again.fault, again.reason, str(again)) == (1, "unknown_directive", refused.reason, str(refused))


def convert_in_worker(style):
    return porope.convert("雨です。行くのですか？", style=style)


def test_a_style_travels_to_a_worker_process():
    style = porope.Style("ending ぺこ\nending-for ？ ぺこか\nstrip です\nstrip のですか\n")
    with concurrent.futures.ProcessPoolExecutor(1) as pool:
        assert pool.submit(convert_in_worker, style).result() == "雨ぺこ。行くぺこか？"


CALLS = {
    "convert": lambda **options: porope.convert("です。", **options),
    "convert_bytes": lambda **options: porope.convert_bytes("です。".encode(), **options),
    "ending_text": lambda **options: porope.ending_text(**options),
    "Converter": lambda **options: porope.Converter(**options),
}


@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
def test_style_is_a_style_a_built_in_id_or_none(call):
    for value in (3, b"samurai", ["samurai"], porope.Style, object()):
        with pytest.raises(TypeError, match="style"):
            call(style=value)
    for value in ("Samurai", "", "styles/samurai.style", "nya"):
        with pytest.raises(ValueError, match="samurai"):
            call(style=value)
    call(style=None)
    call(style="samurai", ending="nyan")
    with pytest.raises(ValueError):
        call(style="samurai", ending="nyan", custom_ending="ぺこ")


def test_style_and_built_in_refuse_other_types():
    for value in (None, 3, bytearray(b"strip x\n"), ["strip x"]):
        with pytest.raises(TypeError):
            porope.Style(value)
    for value in (None, 3, b"cat"):
        with pytest.raises(TypeError):
            porope.Style.built_in(value)
    with pytest.raises(ValueError, match="cat, chat"):
        porope.Style.built_in("pirate")


def test_an_ending_beside_a_style_wins_in_front_of_every_mark():
    style = porope.Style("ending や\nending-for ？ ですか\nending-for …\nstrip です\n")
    assert porope.convert("雨です！行くです？あの…", style=style) == "雨や！行くですか？あの…"
    assert porope.convert("雨です！行くです？あの…", style=style, ending="nyan") == "雨にゃん！行くにゃん？あのにゃん…"
    assert porope.convert("雨です！行くです？あの…", style=style, custom_ending="") == "雨！行く？あの…"
    assert porope.ending_text(style=style, ending="nya") == "にゃ"


def test_cat_converts_as_no_style_does():
    for options in ({}, {"ending": "myah", "katakana": True}, {"custom_ending": "だワン"}):
        assert porope.convert(TEXT, style="cat", **options) == porope.convert(TEXT, **options)
