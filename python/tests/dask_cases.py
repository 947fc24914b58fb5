"""Files for the Dask tests, each in both encodings, and the command's result for a file."""

import subprocess

from cases import TOO_LONG, encoded

# 81 00 42 is 。 once the 00 is dropped: a mark that only the converter sees.
ZERO_IN_MARK = {False: "雨です".encode("cp932") + b"\x81\x00\x42" + "晴れです".encode("cp932"),
                True: "雨です".encode() + b"\xe3\x00\x80\x00\x82" + "晴れです".encode()}


def files(prose, utf8):
    """Name under the source folder → bytes."""
    text = encoded(prose, utf8)
    return {
        "prose.txt": text,
        "empty.txt": b"",
        "deep/folder/zero in mark.txt": ZERO_IN_MARK[utf8] * 50,
        "deep/too long.txt": text[:5000] + encoded("です。" + TOO_LONG + "です。", utf8) + text,
        "ill-formed.bin": bytes(range(256)) * 20 + encoded("雨ですか？", utf8),
    }


def command_output(command, source, target, arguments):
    """What the command writes into target for the file source."""
    done = subprocess.run([command.path, *arguments, "-i", str(source), "-o", str(target)],
                          capture_output=True, check=False)
    assert done.returncode == 0 and done.stderr == b""
    return target.read_bytes()


def command_arguments(options):
    """The command's arguments for the options of porope.convert_bytes."""
    arguments = ["-u"] if options.get("encoding", "utf-8") == "utf-8" else ["-s"]
    if "custom_ending" in options:
        arguments += ["-e", options["custom_ending"]]
    else:
        arguments.append("-" + options.get("ending", "nya"))
    if options.get("katakana"):
        arguments.append("-k")
    return arguments
