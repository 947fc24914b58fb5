"""Each function gives the bytes that the command writes, for every ending, form and encoding."""

import array

import pytest

import porope
from cases import ENCODINGS, SOURCE_ROOT, TEXTS, byte_cases, encoded, settings

BYTE_CASES = list(byte_cases())
BYTE_IDS = [f"{name}-{'utf8' if utf8 else 'sjis'}" for name, _, utf8 in BYTE_CASES]


@pytest.mark.parametrize("ending, katakana", settings())
@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_convert_bytes_on_prose(command, prose, encoding, utf8, ending, katakana):
    data = encoded(prose, utf8)
    expected = command.run(data, utf8=utf8, ending=ending, katakana=katakana)
    assert porope.convert_bytes(data, encoding=encoding, ending=ending, katakana=katakana) == expected


@pytest.mark.parametrize("name, data, utf8", BYTE_CASES, ids=BYTE_IDS)
@pytest.mark.parametrize("ending, katakana", [("nya", False), ("nyano", True), ("myah", False)])
def test_convert_bytes_on_cases(command, name, data, utf8, ending, katakana):
    encoding = "utf-8" if utf8 else "shift_jis"
    expected = command.run(data, utf8=utf8, ending=ending, katakana=katakana)
    assert porope.convert_bytes(data, encoding=encoding, ending=ending, katakana=katakana) == expected


# Large results whose size is far from the input's: the memory given first is cut or grown.
SIZE_CHANGES = {"much shorter": "雨でしょうなあ。そうかしら？", "twice as long": "雨。"}


@pytest.mark.parametrize("sentence", SIZE_CHANGES.values(), ids=SIZE_CHANGES.keys())
@pytest.mark.parametrize("encoding, utf8", ENCODINGS.items())
def test_output_far_from_the_input_size(command, encoding, utf8, sentence):
    data = encoded(sentence, utf8) * 100000
    expected = command.run(data, utf8=utf8)
    assert porope.convert_bytes(data, encoding=encoding) == expected
    converter = porope.Converter(encoding=encoding)
    assert converter.feed(data) + converter.finish() == expected


@pytest.mark.parametrize("ending, katakana", settings())
def test_convert_str(command, prose, ending, katakana):
    text = prose + "".join(TEXTS.values())
    expected = command.run(text.encode(), utf8=True, ending=ending, katakana=katakana)
    assert porope.convert(text, ending=ending, katakana=katakana) == expected.decode()


@pytest.mark.parametrize("ending, katakana", settings())
def test_ending_text(command, ending, katakana):
    # The ending replaces です in front of the mark.
    expected = command.run("です。".encode(), utf8=True, ending=ending, katakana=katakana)
    assert porope.ending_text(ending=ending, katakana=katakana) + "。" == expected.decode()


@pytest.mark.parametrize("name, data, utf8", BYTE_CASES, ids=BYTE_IDS)
def test_converter_in_one_block(command, name, data, utf8):
    converter = porope.Converter(encoding="utf-8" if utf8 else "shift_jis", ending="nyu")
    assert converter.feed(data) + converter.finish() == command.run(data, utf8=utf8, ending="nyu")


@pytest.mark.parametrize("encoding, utf8", [
    ("utf8", True), ("UTF-8", True), ("utf_8", True), ("U8", True),
    ("sjis", False), ("SJIS", False), ("shift-jis", False), ("s_jis", False),
    ("cp932", False), ("ms932", False), ("mskanji", False),
])
def test_names_of_the_two_codecs(command, encoding, utf8):
    data = encoded("雨です。みゃ～！", utf8)
    assert porope.convert_bytes(data, encoding=encoding) == command.run(data, utf8=utf8)
    converter = porope.Converter(encoding=encoding)
    assert converter.feed(data) + converter.finish() == command.run(data, utf8=utf8)


@pytest.mark.parametrize("wrap", [bytes, bytearray, memoryview, lambda data: memoryview(b"xx" + data)[2:]],
                         ids=["bytes", "bytearray", "memoryview", "memoryview slice"])
def test_any_bytes_like_object(command, prose, wrap):
    data = prose.encode()
    expected = command.run(data, utf8=True)
    assert porope.convert_bytes(wrap(data)) == expected
    converter = porope.Converter()
    assert converter.feed(wrap(data)) + converter.finish() == expected


def test_array_is_read_as_its_bytes(command):
    words = array.array("H", "です。".encode("cp932"))
    assert porope.convert_bytes(words, encoding="cp932") == command.run(words.tobytes(), utf8=False)


def test_results_are_bytes_and_str():
    assert type(porope.convert_bytes(bytearray(b"x"))) is bytes
    assert type(porope.convert_bytes(b"")) is bytes
    assert type(porope.convert("x")) is str
    assert type(porope.Converter().finish()) is bytes


def test_cp932_decodes_what_shift_jis_cannot():
    # 81 60 is ～ in code page 932 and 〜 in Python's shift_jis.
    converted = porope.convert_bytes("みゃ～。".encode("cp932"), encoding="shift_jis", ending="myah")
    assert converted.decode("cp932") == "みゃ～。"
    assert converted.decode("shift_jis") == "みゃ〜。"


def test_version_comes_from_the_project():
    cmake = (SOURCE_ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    assert f"VERSION {porope.__version__} " in cmake
