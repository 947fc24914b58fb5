"""custom_ending against the command's -e, in every function, encoding and form; the endings
that are refused, with their reason; and the keyword's wrong uses."""

import pickle

import pytest

import porope
from cases import CUSTOM_ENDINGS, REFUSED_ENDINGS, encoded, ending_settings

SENTENCES = "本当なのです。そうかしら？「雨でした」行くのですか！まあね…終わりです"


def rows(table):
    for name, (text, *rest) in table.items():
        for utf8, katakana in ending_settings(rest[-1]):
            yield pytest.param(text, *rest[:-1], utf8, katakana,
                               id=f"{name}-{'utf8' if utf8 else 'sjis'}{'-katakana' if katakana else ''}")


@pytest.mark.parametrize("text, utf8, katakana", rows(CUSTOM_ENDINGS))
def test_every_function_writes_it_as_the_command_does(command, text, utf8, katakana):
    data = encoded(SENTENCES, utf8)
    expected = command.run(data, utf8=utf8, katakana=katakana, custom_ending=text)
    encoding = "utf-8" if utf8 else "shift_jis"
    assert porope.convert_bytes(data, encoding=encoding, custom_ending=text, katakana=katakana) == expected
    converter = porope.Converter(encoding=encoding, custom_ending=text, katakana=katakana)
    assert b"".join(converter.feed(data[at:at + 1]) for at in range(len(data))) + converter.finish() == expected
    if utf8:
        assert porope.convert(SENTENCES, custom_ending=text, katakana=katakana) == expected.decode()
        alone = command.run("です。".encode(), utf8=True, katakana=katakana, custom_ending=text)
        assert porope.ending_text(custom_ending=text, katakana=katakana) + "。" == alone.decode()


def test_the_examples_of_the_readme():
    assert porope.convert("本当なのです。", custom_ending="でござる") == "本当でござる。"
    assert porope.ending_text(custom_ending="ぺこ", katakana=True) == "ペコ"
    assert porope.convert("本当なのです。", custom_ending="") == "本当。"
    assert porope.convert("本当なのです。", custom_ending="だワン！") == "本当だワン！。"


# What the message says for each reason.
REASON_WORDS = {"too_long": "16 characters", "control": "control", "not_in_encoding": "Shift_JIS",
                "not_utf8": "surrogate"}


def calls(utf8, **keywords):
    """Each function that can take the encoding, given the keywords."""
    encoding = "utf-8" if utf8 else "shift_jis"
    found = {
        "convert_bytes": lambda: porope.convert_bytes(b"", encoding=encoding, **keywords),
        "Converter": lambda: porope.Converter(encoding=encoding, **keywords),
    }
    if utf8:
        found["convert"] = lambda: porope.convert("です。", **keywords)
        found["ending_text"] = lambda: porope.ending_text(**keywords)
    return found


@pytest.mark.parametrize("text, reason, utf8, katakana", rows(REFUSED_ENDINGS))
def test_refused_with_the_reason_as_by_the_command(command, text, reason, utf8, katakana):
    shown = command.run(encoded("です。", utf8), utf8=utf8, katakana=katakana, custom_ending=text)
    assert encoded("その語尾は使えない", utf8) in shown, shown
    for name, call in calls(utf8, custom_ending=text, katakana=katakana).items():
        with pytest.raises(porope.InvalidEnding, match=REASON_WORDS[reason]) as refused:
            call()
        assert isinstance(refused.value, ValueError), name
        assert (refused.value.reason, refused.value.ending) == (reason, text), name


def test_a_lone_surrogate_is_refused_as_no_text():
    for name, call in calls(True, custom_ending="にゃ\udc80").items():
        with pytest.raises(porope.InvalidEnding, match="surrogate") as refused:
            call()
        assert refused.value.reason == "not_utf8", name


def test_the_refusal_pickles():
    refused = porope.InvalidEnding("にゃ\n", "control")
    again = pickle.loads(pickle.dumps(refused))
    assert (type(again), again.ending, again.reason, str(again)) == (
        porope.InvalidEnding, "にゃ\n", "control", str(refused))


def test_a_long_ending_is_shown_cut():
    with pytest.raises(porope.InvalidEnding) as refused:
        porope.convert("です。", custom_ending="あ" * 100000)
    assert len(str(refused.value)) < 200
    assert porope.convert("です。", custom_ending="ぺこ") == "ぺこ。"


@pytest.mark.parametrize("ending", ["nya", "nyan", "meow", None])
@pytest.mark.parametrize("function", calls(True))
def test_not_both_ending_and_custom_ending(function, ending):
    with pytest.raises(ValueError, match="custom_ending"):
        calls(True, ending=ending, custom_ending="ぺこ")[function]()


@pytest.mark.parametrize("custom_ending", [b"pe", 1, ["ぺこ"], False])
@pytest.mark.parametrize("function", calls(True))
def test_custom_ending_is_a_str(function, custom_ending):
    with pytest.raises(TypeError, match="custom_ending"):
        calls(True, custom_ending=custom_ending)[function]()


def test_none_is_not_given():
    assert porope.convert("です。", custom_ending=None) == "にゃ。"
    assert porope.convert("です。", ending="nyan", custom_ending=None) == "にゃん。"
    assert porope.ending_text(ending="mya", custom_ending=None, katakana=True) == "ミャ"
