"""porope.dask on a LocalCluster of processes: every result byte for byte what the command
writes, whatever the source's form, the cut into pieces, or a worker that dies."""

import os
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

import pytest

distributed = pytest.importorskip("distributed")
psutil = pytest.importorskip("psutil")
pytest.importorskip("dask.bag")

import dask.bag  # noqa: E402

import porope  # noqa: E402
import porope.dask  # noqa: E402
from cases import SOURCE_ROOT, TEXTS, TOO_LONG, encoded  # noqa: E402
from dask_cases import command_arguments, command_output, files  # noqa: E402


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster:
        with distributed.Client(cluster, set_as_default=False) as connected:
            yield connected


def write_tree(folder, contents):
    for name, data in contents.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def tree(folder):
    """Every file under folder, hidden ones included: name → bytes."""
    return {str(path.relative_to(folder)): path.read_bytes()
            for path in sorted(folder.rglob("*")) if path.is_file()}


def expected_tree(command, source, scratch, options):
    scratch.mkdir()
    return {name: command_output(command, source / name, scratch / "out", command_arguments(options))
            for name in tree(source)}


OPTION_FAMILIES = [
    {"encoding": "utf-8"},
    {"encoding": "shift_jis"},
    {"encoding": "utf-8", "ending": "nyan", "katakana": True},
    {"encoding": "shift_jis", "ending": "myah"},
    {"encoding": "shift_jis", "custom_ending": "だワン！。", "katakana": True},
    {"encoding": "utf-8", "custom_ending": "にゃ🐱"},
]


@pytest.mark.parametrize("options", OPTION_FAMILIES, ids=str)
@pytest.mark.parametrize("blocksize", ["128MiB", 65536], ids=["whole", "pieces"])
def test_files_are_what_the_command_writes(client, command, prose, tmp_path, options, blocksize):
    utf8 = options["encoding"] == "utf-8"
    source = tmp_path / "source"
    write_tree(source, files(prose * 60, utf8))
    summary = porope.dask.convert_files(source, tmp_path / "target", client=client,
                                        blocksize=blocksize, **options)
    expected = expected_tree(command, source, tmp_path / "scratch", options)
    assert tree(tmp_path / "target") == expected
    assert summary.files == len(expected) and not summary.failed
    assert summary.bytes_in == sum(len(data) for data in tree(source).values())
    assert summary.bytes_out == sum(len(data) for data in expected.values())
    too_long = tree(source)["deep/too long.txt"]
    assert summary.stopped == {str(source / "deep/too long.txt"): 5000 + len(encoded("です。", utf8))}
    assert too_long  # the rest of that file was not written


def cut_cases(prose, utf8):
    text = encoded(prose, utf8) * 600
    mark = encoded("。", utf8)
    zeros = text.replace(mark, mark[:1] + b"\x00" * 3 + mark[1:])  # every mark spans 00 bytes
    return {
        "prose": text,
        "00 bytes inside every mark": zeros,
        "a long run of 00 bytes": text[:300000] + b"\x00" * 200000 + text[300000:],
        "a segment past the limit late in the file": text + mark + encoded(TOO_LONG, utf8) + text,
        "marks only": mark * 100000,
        "segments just within the limit": (b"a" * 16282 + mark) * 40,
    }


@pytest.mark.parametrize("encoding", ["utf-8", "shift_jis"])
def test_a_file_cut_into_many_pieces_joins_into_the_whole(client, command, prose, tmp_path,
                                                         encoding):
    utf8 = encoding == "utf-8"
    cases = cut_cases(prose, utf8)
    source = tmp_path / "source"
    write_tree(source, {f"{name}.txt": data for name, data in cases.items()})
    summary = porope.dask.convert_files(source, tmp_path / "target", client=client,
                                        blocksize=65536, encoding=encoding, ending="nyu")
    expected = expected_tree(command, source, tmp_path / "scratch",
                             {"encoding": encoding, "ending": "nyu"})
    assert tree(tmp_path / "target") == expected
    late = str(source / "a segment past the limit late in the file.txt")
    assert summary.stopped == {late: len(cases["prose"]) + len(encoded("。", utf8))}


def test_sources_as_glob_list_url_and_relative_names(client, command, prose, tmp_path,
                                                     monkeypatch):
    write_tree(tmp_path / "in", {"a/x.txt": encoded(prose, True), "a/b/y.txt": b"\x81\x42",
                                 "c/z.txt": encoded("雨です。", True), "a/skip.dat": b""})
    monkeypatch.chdir(tmp_path)
    porope.dask.convert_files("in/*/*.txt", "glob", client=client)
    porope.dask.convert_files(["in/a/b/y.txt", "in/c/z.txt"], "list", client=client)
    porope.dask.convert_files(f"file://{tmp_path}/in/c", "url", client=client)
    porope.dask.convert_files("in/a/x.txt", "one", client=client)
    assert set(tree(tmp_path / "glob")) == {"a/x.txt", "c/z.txt"}
    assert set(tree(tmp_path / "list")) == {"a/b/y.txt", "c/z.txt"}
    assert set(tree(tmp_path / "url")) == {"z.txt"}
    assert tree(tmp_path / "one") == {"x.txt": porope.convert_bytes(encoded(prose, True))}
    assert tree(tmp_path / "list")["c/z.txt"] == "雨にゃ。".encode()


def test_wrong_calls_fail_before_any_work(client, tmp_path):
    source = tmp_path / "source"
    write_tree(source, {"a.txt": b""})
    cases = [
        ({"ending": "wan"}, ValueError),
        ({"encoding": "euc-jp"}, LookupError),
        ({"custom_ending": "🐱", "encoding": "shift_jis"}, porope.InvalidEnding),
        ({"colour": "red"}, TypeError),
        ({"blocksize": 100}, ValueError),
        ({"on_error": "ignore"}, ValueError),
    ]
    for options, error in cases:
        with pytest.raises(error):
            porope.dask.convert_files(source, tmp_path / "target", client=client, **options)
    with pytest.raises(ValueError, match="holds the source file"):
        porope.dask.convert_files(tmp_path, source, client=client)
    assert not (tmp_path / "target").exists()


def test_an_unwritable_target_fails_that_file_and_writes_the_others(client, tmp_path):
    source = tmp_path / "source"
    write_tree(source, {"a.txt": "雨です。".encode(), "sub/b.txt": "晴れです。".encode(),
                        "c.txt": "雪です。".encode() * 40000})
    target = tmp_path / "target"
    target.mkdir()
    (target / "sub").write_bytes(b"a file where a folder must be")
    (target / "c.txt").mkdir()  # a folder where the file must be
    with pytest.raises(porope.dask.ConversionFailed) as raised:
        porope.dask.convert_files(source, target, client=client, blocksize=65536)
    summary = raised.value.summary
    assert set(summary.failed) == {str(source / "sub/b.txt"), str(source / "c.txt")}
    assert f"cannot write {target / 'sub' / 'b.txt'}" in summary.failed[str(source / "sub/b.txt")]
    assert f"cannot write {target / 'c.txt'}" in summary.failed[str(source / "c.txt")]
    assert "sub/b.txt" in str(raised.value)
    assert tree(target) == {"a.txt": "雨にゃ。".encode(), "sub": b"a file where a folder must be"}
    skipped = porope.dask.convert_files(source, target, client=client, on_error="skip")
    assert skipped.files == 1 and len(skipped.failed) == 2


def writer_of(folder, prefix):
    """(pid, path) of a worker process (a child of this one, which runs the nannies) that has a
    file of folder whose name starts with prefix open; the processes themselves are looked at,
    as a call to a worker just stopped would wait for it."""
    for child in psutil.Process().children(recursive=True):
        try:
            for fd in Path(f"/proc/{child.pid}/fd").iterdir():
                path = Path(os.readlink(fd))
                if path.parent == folder and path.name.startswith(prefix):
                    return child.pid, path
        except OSError:
            pass  # a process or a file that went meanwhile
    return None


def test_a_worker_killed_during_a_run(prose, tmp_path):
    """The run completes, identical, with nothing else under target. The worker is stopped as
    soon as it writes a result (a piece of the large file), and killed once it is seen half
    written."""
    source = tmp_path / "source"
    big = encoded(prose, True) * (24 * 1024 * 1024 // len(encoded(prose, True)))
    write_tree(source, {"big.txt": big, **{f"{n}.txt": big[:100000] for n in range(6)}})
    target = tmp_path / "target"
    target.mkdir()
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster, set_as_default=False) as client:
        summaries = []
        run = threading.Thread(target=lambda: summaries.append(
            porope.dask.convert_files(source, target, client=client, blocksize="4MiB")))
        run.start()
        deadline = time.monotonic() + 60
        while (found := writer_of(target, ".big.txt.porope-")) is None:
            assert time.monotonic() < deadline, "no worker wrote big.txt within 60 s"
        pid, path = found
        os.kill(pid, signal.SIGSTOP)
        half_written = path.stat().st_size  # smaller than the result, as a rule
        os.kill(pid, signal.SIGKILL)
        run.join()
    assert half_written <= len(porope.convert_bytes(big))
    assert tree(target) == {"big.txt": porope.convert_bytes(big),
                            **{f"{n}.txt": porope.convert_bytes(big[:100000]) for n in range(6)}}
    assert summaries[0].files == 7


JSON_LINES = [
    ('{"id": 1, "text": "本当なのです。そうかしら？", "n": 1.50e3}', "本当なのです。そうかしら？"),
    ('{"text":"\\u672c\\u5f53\\u306a\\u306e\\u3067\\u3059\\u3002","k":[1, {"text":"b"}]}',
     "本当なのです。"),
    ('  {"a": "x",  "text" : "雨\\ud800です。\\uDC00"}  ', "雨\ud800です。\udc00"),
    ('{"te\\u0078t": "escaped key です！", "other": "\\"quoted\\" です。"}', "escaped key です！"),
    ('{"text": "晴れです！\\n次です。\\t\\u0000です？"}\r', "晴れです！\n次です。\t\x00です？"),
    ('{"text": "unchanged", "ws":\t[ ]}', "unchanged"),
    ('{"text": ""}', ""),
]
BAD_LINES = [
    ('{"text": 5}', "is int, not a string"),
    ("[1, 2]", "not a JSON object"),
    ('{"id": 3}', "no field 'text'"),
    ('{"text": "雨', "no well-formed JSON object"),
    ('{"text": "a", "text": "b"}', "there twice"),
    ('{"text": "' + TOO_LONG + '"}', "read limit"),
    ('{"text": "x"} {}', "more than one JSON value"),
    ('{"text": NaN}', "NaN is no JSON value"),
]


def command_text(command, text, **options):
    data = text.encode("utf-8", "surrogatepass")
    return command.run(data, utf8=True, **options).decode("utf-8", "surrogatepass")


@pytest.mark.parametrize("blocksize", ["128MiB", 65536], ids=["whole", "pieces"])
def test_json_lines_replace_only_the_field(client, command, tmp_path, blocksize):
    repeat = 400
    lines = [line for line, _ in JSON_LINES] * repeat
    source = tmp_path / "source"
    write_tree(source, {"a.jsonl": ("\n".join(lines) + "\n\n").encode(),
                        "b.jsonl": lines[0].encode()})
    summary = porope.dask.convert_jsonl(source, tmp_path / "target", client=client,
                                        blocksize=blocksize, ending="nyan")
    written = (tmp_path / "target" / "a.jsonl").read_bytes().decode("utf-8").split("\n")
    assert written[-2:] == ["", ""]
    for (line, text), result in zip(JSON_LINES * repeat, written):
        converted = command_text(command, text, ending="nyan")
        start = line.index(_literal(line))
        rebuilt = porope.dask._jsonl.json_string(converted, line[start:].isascii())
        assert result == (line if converted == text else
                          line[:start] + rebuilt + line[start + len(_literal(line)):])
    assert summary.records == len(lines) + 1 and summary.files == 2


def _literal(line):
    """The field's string literal as the line holds it."""
    start, end, _ = porope.dask._jsonl.field_span(line, "text")
    return line[start:end]


def test_json_lines_keep_escapes_and_text_beside_the_field(client, tmp_path):
    source = tmp_path / "source"
    write_tree(source, {"a.jsonl": "\n".join(line for line, _ in JSON_LINES).encode()})
    porope.dask.convert_jsonl(source, tmp_path / "target", client=client)
    written = (tmp_path / "target" / "a.jsonl").read_bytes().decode().split("\n")
    assert written[0] == '{"id": 1, "text": "本当にゃ。そうかにゃ？", "n": 1.50e3}'
    assert written[1] == ('{"text":"\\u672c\\u5f53\\u306b\\u3083\\u3002",'
                          '"k":[1, {"text":"b"}]}')
    assert written[2] == '  {"a": "x",  "text" : "雨\\ud800にゃ。\\udc00"}  '
    assert written[4] == '{"text": "晴れにゃ！\\n次にゃ。\\tにゃ？"}\r'
    assert written[5] == JSON_LINES[5][0]


@pytest.mark.parametrize("blocksize", ["128MiB", 65536], ids=["whole", "pieces"])
def test_bad_json_lines_name_file_and_line(client, tmp_path, blocksize):
    good = JSON_LINES[0][0]
    lines = [good] * 3000 + [bad for bad, _ in BAD_LINES] + [good]
    source = tmp_path / "source"
    write_tree(source, {"bad.jsonl": "\n".join(lines).encode(), "good.jsonl": good.encode()})
    with pytest.raises(porope.dask.ConversionFailed) as raised:
        porope.dask.convert_jsonl(source, tmp_path / "target", client=client, blocksize=blocksize)
    name = str(source / "bad.jsonl")
    assert raised.value.summary.failed[name].startswith(f"{name}:3001: ")
    assert BAD_LINES[0][1] in raised.value.summary.failed[name]
    assert tree(tmp_path / "target") == {"good.jsonl": "本当にゃ。そうかにゃ？".join(
        good.split("本当なのです。そうかしら？")).encode()}
    summary = porope.dask.convert_jsonl(source, tmp_path / "skipped", client=client,
                                        blocksize=blocksize, on_error="skip")
    assert summary.skipped == len(BAD_LINES) and summary.records == 3002
    for number, (bad, why) in enumerate(BAD_LINES, 3001):
        assert any(problem.startswith(f"{name}:{number}: ") and why in problem
                   for problem in summary.problems), (number, why)
    written = (tmp_path / "skipped" / "bad.jsonl").read_bytes().decode().split("\n")
    assert written[3000:3000 + len(BAD_LINES)] == [bad for bad, _ in BAD_LINES]


def test_bag_and_convert_many_agree(client):
    texts = list(TEXTS.values()) * 5 + [None]
    bag = dask.bag.from_sequence(texts, npartitions=4)
    converted = porope.dask.convert_bag(bag, ending="nyo", katakana=True)
    assert client.compute(converted).result() == porope.convert_many(texts, ending="nyo",
                                                                      katakana=True)
    with pytest.raises(TypeError):
        porope.dask.convert_bag(bag, encoding="utf-8")


def test_a_series_keeps_its_missing_values(client):
    pandas = pytest.importorskip("pandas")
    dask_frame = pytest.importorskip("dask.dataframe")
    frame = pandas.DataFrame({"text": ["雨です。", None, "そうかしら？", float("nan")],
                              "n": [1, 2, 3, 4]})
    series = dask_frame.from_pandas(frame, npartitions=2)["text"]
    result = client.compute(porope.dask.convert_series(series)).result()
    assert result.tolist()[0::2] == ["雨にゃ。", "そうかにゃ？"]
    assert result.isna().tolist() == [False, True, False, True]


def test_own_cluster_and_the_client_environment(tmp_path, monkeypatch):
    """Without a client, the call starts a LocalCluster and leaves the environment as it was."""
    monkeypatch.delenv("MALLOC_TRIM_THRESHOLD_", raising=False)
    source = tmp_path / "source"
    write_tree(source, {"a.txt": "雨です。".encode()})
    before = dict(os.environ)
    summary = porope.dask.convert_files(source, tmp_path / "target")
    assert dict(os.environ) == before
    assert summary.files == 1 and (tmp_path / "target/a.txt").read_bytes() == "雨にゃ。".encode()


def test_the_command(command, prose, tmp_path):
    source = tmp_path / "source"
    write_tree(source, {"a.txt": encoded(prose, False), "b/c.txt": encoded(prose, False),
                        "d.jsonl": b'{"text": "\\u96e8\\u3067\\u3059\\u3002", "x": 1}\n'})
    done = subprocess.run(
        [sys.executable, "-m", "porope.dask", str(source / "b"), str(tmp_path / "target"),
         "--workers", "2", "-s", "-nyan", "-k"],
        capture_output=True, check=False, cwd=SOURCE_ROOT)
    assert done.returncode == 0, done.stderr
    assert (tmp_path / "target/c.txt").read_bytes() == command_output(
        command, source / "b/c.txt", tmp_path / "expected", ["-nyan", "-k"])
    assert b"1 file" in done.stdout
    done = subprocess.run(
        [sys.executable, "-m", "porope.dask", str(source / "d.jsonl"), str(tmp_path / "json"),
         "--jsonl", "text", "--workers", "1", "-e", "だワン"],
        capture_output=True, check=False)
    assert done.returncode == 0, done.stderr
    assert (tmp_path / "json/d.jsonl").read_bytes() == (
        b'{"text": "\\u96e8\\u3060\\u30ef\\u30f3\\u3002", "x": 1}\n')
    done = subprocess.run(
        [sys.executable, "-m", "porope.dask", str(tmp_path / "missing"), str(tmp_path / "t"),
         "--workers", "1"], capture_output=True, check=False)
    assert done.returncode != 0 and b"missing" in done.stderr
