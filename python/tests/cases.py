"""Texts that the tests convert with the package and with the command."""

from pathlib import Path

import porope

SOURCE_ROOT = Path(__file__).resolve().parents[2]
PROSE_UTF8 = SOURCE_ROOT / "tests" / "text" / "prose_utf8.txt"

# Characters; Shift_JIS cases are these in code page 932.
TEXTS = {
    "empty": "",
    "every mark": "雨です…雨です。雨です！「雨です」雨です？",
    "chain of endings": "そうかしら。どうかしら！雨でしょうなあ。行くのですじゃ？",
    "short segments pass": "ね。か！。",
    "text after the last mark": "雨です。晴れです",
    "no mark at all": "晴れでした",
    "katakana endings": "ザマス。ニャン！ミャ～。",
    "wave dash of code page 932": "みゃ～。にゃあ～。",
    "byte 00": "雨\x00です。\x00",
    "line ends": "雨です。\r\n晴れです！\n\r\n",
    "ascii": "It rains. Yes!",
}

# Bytes that are no well-formed text in one encoding or the other; they pass through unchanged.
RAW_BYTES = {
    "stray continuation bytes": b"\x80\xbf\xe3\x81\xa7\xe3\x81\x99\xe3\x80\x82",
    "truncated character at the end": "雨です。".encode() + b"\xe3\x81",
    "overlong and impossible bytes": b"\xc0\xaf\xff\xfe" + "です。".encode(),
    "lone Shift_JIS lead byte at the end": "雨です。".encode("cp932") + b"\x82",
    "Shift_JIS lead byte before a mark": b"\x82" + "です。".encode("cp932"),
    "bytes fd to ff": b"\xfd\xfe\xff" + "です！".encode("cp932"),
}

ENCODINGS = {"utf-8": True, "shift_jis": False}

# Long enough to outgrow the read limit in either encoding.
TOO_LONG = "a" * 20000


def encoded(text, utf8):
    return text.encode("utf-8" if utf8 else "cp932")


def byte_cases():
    """(name, bytes, utf8) for every text and raw case in both encodings."""
    for utf8 in ENCODINGS.values():
        for name, text in TEXTS.items():
            yield name, encoded(text, utf8), utf8
        for name, data in RAW_BYTES.items():
            yield name, data, utf8


def settings():
    """(ending, katakana) for every ending in both forms."""
    return [(ending, katakana) for ending in porope.ENDINGS for katakana in (False, True)]

# Endings of the user's own that every encoding and form can write, or the one named.
CUSTOM_ENDINGS = {
    "kana": ("ぺこ", {}),
    "hiragana and katakana": ("だワン", {}),
    "kanji": ("也", {}),
    "ASCII, a dash first": ("-desu", {}),
    "marks, a sentence mark among them": ("だワン！。", {}),
    "wave dash": ("にゃ〜", {}),
    "fullwidth tilde": ("にゃ～", {}),
    "the empty ending": ("", {}),
    "16 characters": ("あいうえおかきくけこさしすせそた", {}),
    "half-width katakana": ("ﾆｬﾝ", {}),
    "small kana and iteration marks": ("ぁゝゞ", {}),
    "an emoji, in UTF-8": ("にゃ🐱", {"utf8": True}),
    "16 emoji, in UTF-8": ("🐈" * 16, {"utf8": True}),
    "ゔ, which Shift_JIS writes as ヴ": ("ゔ", {"katakana": True}),
    "ゖ, which Shift_JIS writes as ヶ": ("ゖ", {"katakana": True}),
}

# Endings that are refused, with the reason, in every encoding and form or the one named.
REFUSED_ENDINGS = {
    "17 characters": ("あいうえおかきくけこさしすせそたち", "too_long", {}),
    "17 emoji": ("🐱" * 17, "too_long", {}),
    "a line feed": ("にゃ\n", "control", {}),
    "a tab": ("\tにゃ", "control", {}),
    "DEL": ("にゃ\x7f", "control", {}),
    "a C1 control": ("にゃ\x85", "control", {}),
    "an emoji, for Shift_JIS": ("にゃ🐱", "not_in_encoding", {"utf8": False}),
    "ゔ in hiragana, for Shift_JIS": ("ゔ", "not_in_encoding", {"utf8": False, "katakana": False}),
}


def ending_settings(only):
    """(utf8, katakana) for a row of the tables above."""
    return [(utf8, katakana) for utf8 in (True, False) for katakana in (False, True)
            if only.get("utf8", utf8) == utf8 and only.get("katakana", katakana) == katakana]
