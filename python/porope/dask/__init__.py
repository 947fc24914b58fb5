"""ぽろぺ on Dask: corpora of files or JSON Lines converted by many workers, byte for byte what
the porope command writes for each file.

Needs dask and distributed (``pip install porope[dask]``; on Debian ``python3-dask
python3-distributed``). Each function takes the options of the porope function it stands for,
passed on as they are, and returns a Summary; a file that fails is listed there while the others
are still written, and the call raises ConversionFailed at its end (unless on_error="skip").
"""

from __future__ import annotations

import os
import posixpath
import uuid
from dataclasses import dataclass, field
from typing import Any, Callable, ContextManager, Literal

try:
    import dask
    import dask.bag
    import distributed
    from dask.utils import parse_bytes
except ImportError as missing:  # pragma: no cover - shown to users without Dask
    raise ImportError(
        "porope.dask needs dask and distributed: pip install 'porope[dask]', "
        "or on Debian apt install python3-dask python3-distributed"
    ) from missing

import porope

from . import _cluster, _cuts, _files, _sources
from ._sources import Source, SourceFile, list_sources

__all__ = [
    "ConversionFailed",
    "Summary",
    "convert_bag",
    "convert_files",
    "convert_jsonl",
    "convert_series",
]

# The options a text may be cut with: the converter's own marks, which a window finds as a
# reading from the start does. Other options (a style of marks of its own) convert files whole.
_CUTTABLE_OPTIONS = {"encoding", "ending", "custom_ending", "katakana"}

OnError = Literal["raise", "skip"]


@dataclass
class Summary:
    """What a call did. Names are the sources' paths (URLs for other file systems)."""

    files: int = 0  # files written
    records: int = 0  # JSON Lines records converted
    bytes_in: int = 0
    bytes_out: int = 0
    # Files that stopped at a segment past the read limit: the input offset where the segment
    # starts, from which on nothing was written, as the command does.
    stopped: dict[str, int] = field(default_factory=dict)
    failed: dict[str, str] = field(default_factory=dict)  # files not written, and why
    skipped: int = 0  # JSON Lines written as they were, with on_error="skip"
    problems: list[str] = field(default_factory=list)  # "file:line: why", the first of each file


class ConversionFailed(RuntimeError):
    """Some files could not be converted; ``summary`` tells which and why, and what was done."""

    def __init__(self, summary: Summary) -> None:
        shown = "; ".join(list(summary.failed.values())[:3])
        more = len(summary.failed) - 3
        super().__init__(
            f"{len(summary.failed)} file{'s' if len(summary.failed) != 1 else ''} not converted: "
            f"{shown}{f'; and {more} more' if more > 0 else ''}"
        )
        self.summary = summary

    def __reduce__(self) -> tuple[type[ConversionFailed], tuple[Summary]]:
        return (type(self), (self.summary,))


def convert_files(
    source: Source,
    target: str | os.PathLike[str],
    *,
    client: distributed.Client | None = None,
    blocksize: int | str = "128MiB",
    on_error: OnError = "raise",
    progress: bool | None = None,
    storage_options: dict[str, Any] | None = None,
    **options: Any,
) -> Summary:
    """Converts every file of source into a file of the same name under target.

    source is a folder (every file under it), a glob, or a list of paths, each a local path or
    a URL that fsspec reads; a file's name under target is its path relative to the folder, to
    the folder before the glob's first wildcard, or to the list's deepest common folder. target
    is a local or shared folder. options are those of porope.convert_bytes (encoding, ending,
    custom_ending, katakana, ...). Each result holds exactly what ``porope`` writes for the
    file; it is written under a temporary name and renamed when whole. A file larger than
    blocksize is cut into pieces where the converter starts a fresh segment, converted on
    several workers and joined in order.
    """
    return _run(source, target, lambda: _cluster.client_for(client), blocksize, on_error,
                progress, storage_options, options, field=None)


def convert_jsonl(
    source: Source,
    target: str | os.PathLike[str],
    *,
    field: str = "text",
    client: distributed.Client | None = None,
    blocksize: int | str = "128MiB",
    on_error: OnError = "raise",
    progress: bool | None = None,
    storage_options: dict[str, Any] | None = None,
    **options: Any,
) -> Summary:
    """Converts the string of one field in every line of JSON Lines files.

    Only the field's string is replaced; the rest of each line stays byte for byte as it was.
    A line that is not a JSON object, whose field is missing or no string, or whose text holds a
    segment past the read limit makes its file fail with an error naming file and line; with
    on_error="skip" the line is written as it was and counted. Blank lines are written as they
    are. options are those of porope.convert; source, target and blocksize as convert_files.
    """
    if not isinstance(field, str):
        raise TypeError(f"field must be str, not {type(field).__name__}")
    return _run(source, target, lambda: _cluster.client_for(client), blocksize, on_error,
                progress, storage_options, options, field=field)


def convert_bag(bag: dask.bag.Bag, **options: Any) -> dask.bag.Bag:
    """A bag of str (and None) converted with porope.convert_many once per partition."""
    porope._settings_of("convert_bag", porope._text_settings, options)
    return bag.map_partitions(_convert_partition, options)


def convert_series(series: Any, **options: Any) -> Any:
    """A dask.dataframe Series of str converted once per partition; missing values stay."""
    porope._settings_of("convert_series", porope._text_settings, options)
    return series.map_partitions(_convert_pandas, options, meta=series._meta)


def _convert_partition(texts: Any, options: dict[str, Any]) -> list[str | None]:
    return porope.convert_many(texts, **options)


def _convert_pandas(series: Any, options: dict[str, Any]) -> Any:
    missing = series.isna()
    texts = [None if gone else text for text, gone in zip(series.tolist(), missing.tolist())]
    converted = type(series)(porope.convert_many(texts, **options), index=series.index,
                             name=series.name, dtype=object)
    converted[missing] = series[missing]
    return converted.astype(series.dtype)


def _run(source: Source, target: str | os.PathLike[str],
         client_for: Callable[[], ContextManager[distributed.Client]],
         blocksize: int | str, on_error: OnError, progress: bool | None,
         storage_options: dict[str, Any] | None, options: dict[str, Any],
         field: str | None) -> Summary:
    if field is None:  # the options checked once, here, as the workers will take them
        porope._settings_of("convert_files", porope._byte_settings, options)
    else:
        porope._settings_of("convert_jsonl", porope._text_settings, options)
    if on_error not in ("raise", "skip"):
        raise ValueError(f"on_error must be 'raise' or 'skip', not {on_error!r}")
    size = parse_bytes(blocksize) if isinstance(blocksize, str) else blocksize
    if not isinstance(size, int) or size < _cuts.WINDOW:
        raise ValueError(f"blocksize must be at least {_cuts.WINDOW} bytes, not {blocksize!r}")
    files = list_sources(source, storage_options or {})
    target_folder = os.path.abspath(os.fspath(target))
    _check_target(files, target_folder)
    token = uuid.uuid4().hex[:12]
    jobs = [_job(file, target_folder, token, options, size, field, on_error) for file in files]
    # The source is listed before a cluster starts, so that a wrong one fails at once.
    with _cluster.kept_environment(), client_for() as running:
        return _collect(running, jobs, token, progress, on_error)


def _job(file: SourceFile, target_folder: str, token: str, options: dict[str, Any],
         blocksize: int, field: str | None, on_error: OnError) -> _files.FileJob:
    return _files.FileJob(
        fs=file.fs, source=file.path, name=file.name,
        target=os.path.join(target_folder, *file.relative.split("/")), token=token,
        options=dict(options), size=file.size, blocksize=blocksize,
        cuttable=field is not None or set(options) <= _CUTTABLE_OPTIONS,
        field=field, skip_errors=on_error == "skip")


def _check_target(files: list[SourceFile], target_folder: str) -> None:
    """A target inside the source would be read as source, or overwrite it."""
    for file in files:
        if _sources.local_folder(file.fs, file.path) is None:
            continue
        if posixpath.commonpath([file.path, target_folder]) == target_folder:
            raise ValueError(f"target {target_folder} holds the source file {file.path}")


def _collect(client: distributed.Client, jobs: list[_files.FileJob], token: str,
             progress: bool | None, on_error: OnError) -> Summary:
    by_key: dict[str, _files.FileJob] = {}
    finals = []
    for number, job in enumerate(jobs):
        key = f"porope-{token}-{number}"
        count = job.piece_count()
        if count == 1:
            final = client.submit(_files.run_whole, job, key=key, pure=False)
        elif job.field is None:
            # A text's pieces are measured first, then written where the sizes put them.
            measured = [client.submit(_files.measure_piece, job, piece, key=f"{key}-size-{piece}",
                                      pure=False) for piece in range(count)]
            written = [client.submit(_files.write_piece, job, piece, measured,
                                     key=f"{key}-{piece}", pure=False) for piece in range(count)]
            final = client.submit(_files.finish_pieces, job, measured, written, key=key,
                                  pure=False)
        else:
            pieces = [client.submit(_files.run_piece, job, piece, key=f"{key}-{piece}", pure=False)
                      for piece in range(count)]
            final = client.submit(_files.join_pieces, job, pieces, key=key, pure=False)
        by_key[final.key] = job
        finals.append(final)
    summary = Summary()
    try:
        _cluster.show_progress(finals, progress)
        for future in distributed.as_completed(finals, loop=client.loop):
            failure = future.exception() if future.status == "error" else None
            _count(summary, by_key[future.key], failure or future.result())
    finally:
        folders = sorted({os.path.dirname(job.target) for job in jobs})
        client.submit(_files.remove_leftovers, folders, token, pure=False).result()
    if summary.failed and on_error == "raise":
        raise ConversionFailed(summary)
    return summary


def _count(summary: Summary, job: _files.FileJob, result: Any) -> None:
    if isinstance(result, BaseException):  # a worker died under the file too often
        summary.failed[job.name] = f"{job.name}: {type(result).__name__}: {result}"
        return
    summary.bytes_in += result.bytes_in
    summary.records += result.records
    summary.skipped += result.skipped
    summary.problems += [f"{job.name}:{line}: {why}" for line, why in result.problems]
    if result.error is not None:
        summary.failed[job.name] = result.error
        return
    summary.files += 1
    summary.bytes_out += result.bytes_out
    if result.stopped_at is not None:
        summary.stopped[job.name] = result.stopped_at
