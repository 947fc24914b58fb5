"""The command that the package is compared with, and the texts both convert.

The tests import the installed package; POROPE_COMMAND names the porope command built from the
same tree (e.g. build/porope).
"""

import os
import subprocess

import pytest

from cases import PROSE_UTF8


class Command:
    def __init__(self, path):
        self.path = path

    def run(self, data, *, utf8, ending="nya", katakana=False, custom_ending=None):
        """The command's standard output for data on its standard input."""
        chosen = [f"-{ending}"] if custom_ending is None else ["-e", custom_ending]
        # -u first: an ending refused at its -e is refused in the encoding then in force.
        arguments = [self.path] + (["-u"] if utf8 else []) + chosen + (["-k"] if katakana else [])
        done = subprocess.run(arguments, input=data, capture_output=True, check=False)
        assert done.returncode == 0, f"{arguments} ended with status {done.returncode}"
        assert done.stderr == b"", f"{arguments} wrote to standard error: {done.stderr!r}"
        return done.stdout


@pytest.fixture(scope="session")
def command():
    path = os.environ.get("POROPE_COMMAND")
    if not path:
        pytest.fail("POROPE_COMMAND is not set: set it to the porope command built from this "
                    "tree, such as POROPE_COMMAND=build/porope", pytrace=False)
    if not os.access(path, os.X_OK):
        pytest.fail(f"POROPE_COMMAND={path} is no program that can be run", pytrace=False)
    return Command(path)


@pytest.fixture(scope="session")
def prose():
    return PROSE_UTF8.read_text(encoding="utf-8")
