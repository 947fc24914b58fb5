"""python3 -m porope.dask SOURCE TARGET [--jsonl FIELD] [--scheduler ADDRESS | --workers N]
[--blocksize SIZE] [--skip-errors] [the command's options: -u, -s, -k, -nya ... -myah, -e TEXT]

Converts every file of SOURCE (a folder, a glob or a file; a local path or an fsspec URL) into
TARGET on a Dask cluster, as porope.dask.convert_files (or convert_jsonl) does, and prints the
summary. The status is 0 when every file was converted, 1 when some failed, 2 for wrong usage.
"""

from __future__ import annotations

import argparse
import sys
from typing import Any, Sequence

import porope

from . import ConversionFailed, OnError, Summary, _cluster, _run

_ENCODINGS = {"-u": "utf-8", "-utf8": "utf-8", "-s": "shift_jis", "-sjis": "shift_jis"}


class _Ending(argparse.Action):
    """The command's ending options: the last one given wins, -e among them."""

    def __call__(self, parser: argparse.ArgumentParser, namespace: argparse.Namespace,
                 values: Any, option_string: str | None = None) -> None:
        if option_string in ("-e", "-ending"):
            namespace.choice = {"custom_ending": values}
        else:
            assert option_string is not None
            namespace.choice = {"ending": option_string[1:]}


class _Encoding(argparse.Action):
    def __call__(self, parser: argparse.ArgumentParser, namespace: argparse.Namespace,
                 values: Any, option_string: str | None = None) -> None:
        assert option_string is not None
        namespace.encoding = _ENCODINGS[option_string]


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(
        prog="python3 -m porope.dask", allow_abbrev=False,
        description="Converts a corpus with porope on a Dask cluster, byte for byte as the "
                    "porope command converts each file.")
    parser.add_argument("source", help="a folder, a glob or a file, local or an fsspec URL")
    parser.add_argument("target", help="the folder the results go to")
    parser.add_argument("--jsonl", metavar="FIELD",
                        help="JSON Lines: convert the string of this field in every line")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", metavar="ADDRESS", help="a running scheduler's address")
    where.add_argument("--workers", metavar="N", type=int,
                       help="worker processes of a cluster on this machine (default: one a core)")
    parser.add_argument("--blocksize", default="128MiB",
                        help="files larger than this are cut into pieces (default: 128MiB)")
    parser.add_argument("--skip-errors", action="store_true",
                        help="write bad JSON lines as they were and do not fail for a file")
    for option in _ENCODINGS:
        parser.add_argument(option, nargs=0, action=_Encoding, help=argparse.SUPPRESS)
    for ending in porope.ENDINGS:
        parser.add_argument(f"-{ending}", nargs=0, action=_Ending, help=argparse.SUPPRESS)
    parser.add_argument("-e", "-ending", metavar="TEXT", action=_Ending,
                        help="an ending of your own; -nya ... -myah choose one, -k in katakana, "
                             "-u UTF-8 and -s Shift_JIS (the default), as the porope command")
    parser.add_argument("-k", dest="katakana", action="store_true", help=argparse.SUPPRESS)
    parser.set_defaults(encoding="shift_jis", choice={})
    return parser


def _told(summary: Summary) -> str:
    told = (f"{summary.files} file{'s' if summary.files != 1 else ''} written, "
            f"{summary.bytes_in} bytes in, {summary.bytes_out} bytes out")
    if summary.records or summary.skipped:
        told += f", {summary.records} records, {summary.skipped} lines skipped"
    lines = [told]
    lines += [f"{name}: stopped at byte {offset}: a segment past the read limit"
              for name, offset in summary.stopped.items()]
    lines += summary.problems
    lines += [f"failed: {why}" for why in summary.failed.values()]
    return "\n".join(lines)


def main(arguments: Sequence[str] | None = None) -> int:
    parsed = _parser().parse_args(arguments)
    options: dict[str, Any] = {**parsed.choice, "katakana": parsed.katakana}
    if parsed.jsonl is None:
        options["encoding"] = parsed.encoding  # JSON Lines are UTF-8
    on_error: OnError = "skip" if parsed.skip_errors else "raise"
    try:
        summary = _run(
            parsed.source, parsed.target,
            lambda: _cluster.client_for(scheduler=parsed.scheduler, workers=parsed.workers),
            parsed.blocksize, on_error, None, None, options, field=parsed.jsonl)
    except ConversionFailed as failed:
        print(_told(failed.summary), file=sys.stderr)
        return 1
    except (OSError, ValueError, LookupError, TypeError) as wrong:
        print(f"python3 -m porope.dask: {wrong}", file=sys.stderr)
        return 2
    print(_told(summary))
    return 1 if summary.failed else 0


if __name__ == "__main__":
    sys.exit(main())
