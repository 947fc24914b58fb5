"""The work a worker does on one file: its pieces converted to files of their own under target,
joined in order under a temporary name, which is renamed to the file's name when it is whole.

Every name a run writes under target besides the results holds the run's token, so that the run
removes them all at its end; a task run again after its worker died writes the same names again
from the start.
"""

from __future__ import annotations

import hashlib
import os
import shutil
from dataclasses import dataclass, field
from typing import IO, Any, Callable

import porope

from . import _cuts, _jsonl, _sources

BLOCK = 1 << 20  # what a worker reads, converts and writes at a time


@dataclass(frozen=True)
class FileJob:
    fs: Any  # the fsspec file system the source is read from
    source: str  # the path in fs
    name: str  # the source as the summary names it
    target: str  # the local path of the result
    token: str  # the run's, in every temporary name
    options: dict[str, Any]
    size: int | None  # None when the source cannot tell (a pipe)
    blocksize: int
    cuttable: bool  # whether the options let a text be cut where a window says
    field: str | None = None  # JSON Lines: the field converted
    skip_errors: bool = False  # JSON Lines: a bad line is written as it was

    def piece_count(self) -> int:
        if self.size is None or not self.cuttable or self.size <= self.blocksize:
            return 1
        return -(-self.size // self.blocksize)


@dataclass
class Outcome:
    """What became of a file, or of one piece of it."""

    name: str
    bytes_in: int = 0
    bytes_out: int = 0
    records: int = 0
    stopped_at: int | None = None  # the input offset where a segment outgrew the limit
    error: str | None = None
    skipped: int = 0
    problems: list[tuple[int, str]] = field(default_factory=list)  # (line, why): bad lines
    lines: int = 0  # JSON Lines: the lines of a piece, to number the next piece's


def temporary_name(target: str, token: str, piece: int | None = None) -> str:
    folder, name = os.path.split(target)
    stem = f".{name}.porope-{token}" if len(name.encode()) <= 200 else (
        f".porope-{token}-{hashlib.sha256(name.encode()).hexdigest()[:16]}"
    )
    return os.path.join(folder, stem if piece is None else f"{stem}-{piece}")


def run_piece(job: FileJob, piece: int) -> Outcome:
    """Converts piece of job's file into its part (piece 0 into the temporary name itself)."""
    outcome = Outcome(job.name)
    part = temporary_name(job.target, job.token, piece or None)
    try:
        with _opened(job) as source:
            span = _span(job, source, piece)
            if span is None:
                return outcome
            os.makedirs(os.path.dirname(job.target) or ".", exist_ok=True)
            with open(part, "wb") as target:
                if job.field is None:
                    _convert_text(job, source, target, span, outcome)
                else:
                    _jsonl.convert_lines(job, source, target, span, outcome)
    except Exception as error:  # the file fails alone; the others go on
        outcome.error = _described(job, error)
        _remove(part)
    return outcome


def _opened(job: FileJob) -> IO[bytes]:
    """The source; a local one without a buffer, read straight into the worker's block, and so
    that a pipe, which fsspec's local files cannot read, can be a source too."""
    if _sources.local_folder(job.fs, job.source) is not None:
        return open(job.source, "rb", buffering=0)
    return job.fs.open(job.source, "rb")


def run_whole(job: FileJob) -> Outcome:
    """A file of one piece: converted and renamed in one task."""
    pieces = [run_piece(job, 0)]
    return _finished(job, _gathered(job, pieces), pieces)


def join_pieces(job: FileJob, pieces: list[Outcome]) -> Outcome:
    """Appends the parts to piece 0 in order, up to the first that stopped, and renames it."""
    return _finished(job, _gathered(job, pieces), pieces)


class _Uncounted:
    """Where a measuring conversion writes: nowhere."""

    def write(self, data: Any) -> int:
        return len(data)


def measure_piece(job: FileJob, piece: int) -> Outcome:
    """Converts a piece of a text without writing it, for the size its result will take."""
    outcome = Outcome(job.name)
    try:
        with _opened(job) as source:
            span = _span(job, source, piece)
            if span is not None:
                _convert_text(job, source, _Uncounted(), span, outcome)  # type: ignore[arg-type]
    except Exception as error:
        outcome.error = _described(job, error)
    return outcome


def write_piece(job: FileJob, piece: int, measured: list[Outcome]) -> Outcome:
    """Converts a piece of a text again, into the temporary file at the place the sizes of the
    pieces in front of it give, so that no join has to copy it; a task run again writes the same
    bytes at the same place."""
    outcome = Outcome(job.name)
    if any(earlier.stopped_at is not None or earlier.error for earlier in measured[:piece]):
        return outcome  # nothing of the file after that is written
    if measured[piece].error or measured[piece].bytes_in == 0:
        return outcome
    temporary = temporary_name(job.target, job.token)
    try:
        with _opened(job) as source:
            span = _span(job, source, piece)
            assert span is not None
            os.makedirs(os.path.dirname(job.target) or ".", exist_ok=True)
            descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT, 0o666)
            with open(descriptor, "wb") as target:
                target.seek(sum(earlier.bytes_out for earlier in measured[:piece]))
                _convert_text(job, source, target, span, outcome)
        if outcome.bytes_out != measured[piece].bytes_out:
            raise RuntimeError("the source changed while it was converted")
    except Exception as error:
        outcome.error = _described(job, error)
    return outcome


def finish_pieces(job: FileJob, measured: list[Outcome], written: list[Outcome]) -> Outcome:
    """Cuts the temporary file to the pieces' sizes and renames it."""
    total = _gathered(job, measured)
    total.error = total.error or next((piece.error for piece in written if piece.error), None)
    temporary = temporary_name(job.target, job.token)
    try:
        if total.error is None:
            total.bytes_out = sum(piece.bytes_out for _, piece in _kept_pieces(measured))
            if os.path.exists(temporary) or not _already_renamed(job, total.bytes_out):
                os.makedirs(os.path.dirname(job.target) or ".", exist_ok=True)
                with open(os.open(temporary, os.O_WRONLY | os.O_CREAT, 0o666), "wb") as joined:
                    joined.truncate(total.bytes_out)
                os.replace(temporary, job.target)
    except Exception as error:
        total.error = _described(job, error)
    finally:
        _remove(temporary)
    return total


def _gathered(job: FileJob, pieces: list[Outcome]) -> Outcome:
    """The file's outcome from its pieces', bad lines numbered from the file's first line."""
    total = Outcome(job.name)
    lines_before = 0
    total.bytes_in = sum(piece.bytes_in for piece in pieces)  # the file's size
    for piece in pieces:
        total.records += piece.records
        total.skipped += piece.skipped
        total.problems += [(lines_before + number, why) for number, why in piece.problems]
        lines_before += piece.lines
        total.error = total.error or piece.error
        if piece.stopped_at is not None:
            total.stopped_at = piece.stopped_at
            break
    if total.error is None and total.problems and not job.skip_errors:
        number, why = total.problems[0]
        total.error = f"{job.name}:{number}: {why}"
    return total


def _finished(job: FileJob, total: Outcome, pieces: list[Outcome]) -> Outcome:
    temporary = temporary_name(job.target, job.token)
    kept = _kept_pieces(pieces)
    try:
        if total.error is None:
            total.bytes_out = sum(piece.bytes_out for _, piece in kept)
            if os.path.exists(temporary) or not _already_renamed(job, total.bytes_out):
                _append_parts(job, kept, temporary)
                os.replace(temporary, job.target)
    except Exception as error:
        total.error = _described(job, error)
    finally:
        for piece in range(len(pieces)):
            _remove(temporary_name(job.target, job.token, piece or None))
    return total


def _kept_pieces(pieces: list[Outcome]) -> list[tuple[int, Outcome]]:
    kept = []
    for index, piece in enumerate(pieces):
        kept.append((index, piece))
        if piece.stopped_at is not None:
            break
    return kept


def _already_renamed(job: FileJob, size: int) -> bool:
    """A join run again after its worker died once the result had its name."""
    try:
        return os.path.getsize(job.target) == size
    except OSError:
        return False


def _append_parts(job: FileJob, kept: list[tuple[int, Outcome]], temporary: str) -> None:
    first = kept[0][1]
    with open(temporary, "r+b") as joined:
        joined.truncate(first.bytes_out)  # a join run again may have appended already
        joined.seek(first.bytes_out)
        for index, piece in kept[1:]:
            if piece.bytes_out == 0 and piece.bytes_in == 0:
                continue  # a piece where no cut fell: the one before covered it
            with open(temporary_name(job.target, job.token, index), "rb") as part:
                _copy(part, joined)


def _copy(source: IO[bytes], target: IO[bytes]) -> None:
    target.flush()
    try:
        while os.copy_file_range(source.fileno(), target.fileno(), 1 << 30):
            pass
    except OSError:
        shutil.copyfileobj(source, target, BLOCK)


def _span(job: FileJob, source: IO[bytes], piece: int) -> tuple[int, int | None] | None:
    """The piece's bytes [start, end); None for a piece where no cut fell."""
    count = job.piece_count()
    if count == 1:
        return 0, None
    cut = _cut_finder(job, source)
    start = cut(piece * job.blocksize)
    if start is None:
        return None
    for later in range(piece + 1, count):
        end = cut(later * job.blocksize)
        if end is not None:
            return start, end
    return start, job.size


def _cut_finder(job: FileJob, source: IO[bytes]) -> Callable[[int], int | None]:
    if job.field is not None:
        size = job.size
        assert size is not None
        return lambda offset: _cuts.line_cut(source, offset, size)
    return lambda offset: _cuts.text_cut(source, offset, job.options)


def blocks(source: IO[bytes], span: tuple[int, int | None], buffer: bytearray):
    """The piece's bytes, a block at a time, read into buffer, each as a view of it."""
    start, end = span
    if start or end is not None:
        source.seek(start)  # a file read whole may be a pipe, which cannot seek
    at = start
    # One read at a time, so that a pipe hands on what has arrived, as the command does.
    read_into = getattr(source, "readinto1", source.readinto)
    with memoryview(buffer) as whole:
        while end is None or at < end:
            wanted = len(buffer) if end is None else min(len(buffer), end - at)
            got = read_into(whole[:wanted])
            if not got:
                break
            yield whole[:got]
            at += got


def _convert_text(job: FileJob, source: IO[bytes], target: IO[bytes],
                  span: tuple[int, int | None], outcome: Outcome) -> None:
    converter = porope.Converter(**job.options)
    into = bytearray(BLOCK + BLOCK // 8)
    for block in blocks(source, span, bytearray(BLOCK)):
        outcome.bytes_in += len(block)
        try:
            size = converter.feed_into(block, into)
        except porope.SegmentTooLong as stop:
            _stopped(job, source, span, stop, target, outcome)
            return
        finally:
            block.release()
        _write_from(target, into, size, outcome)
    try:
        _write_from(target, into, converter.finish_into(into), outcome)
    except porope.SegmentTooLong as stop:
        _stopped(job, source, span, stop, target, outcome)


def _stopped(job: FileJob, source: IO[bytes], span: tuple[int, int | None],
             stop: porope.SegmentTooLong, target: IO[bytes], outcome: Outcome) -> None:
    """Writes what came before the segment past the limit; the piece's input counts whole."""
    _write(target, stop.converted, outcome)
    start, end = span
    outcome.stopped_at = _cuts.stop_offset(source, start, start + outcome.bytes_in, job.options)
    if end is not None or job.size is not None:
        outcome.bytes_in = (end if end is not None else job.size) - start


def _write_from(target: IO[bytes], buffer: bytearray, size: int, outcome: Outcome) -> None:
    with memoryview(buffer) as whole, whole[:size] as written:
        _write(target, written, outcome)


def _write(target: IO[bytes], data: Any, outcome: Outcome) -> None:
    target.write(data)  # a buffered file writes it all or raises
    outcome.bytes_out += len(data)


def _described(job: FileJob, error: BaseException) -> str:
    if not isinstance(error, OSError):
        return f"{job.name}: {type(error).__name__}: {error}"
    why = error.strerror or str(error)
    written = temporary_name(job.target, job.token)
    if error.filename is None:
        return f"{job.name}: {why}, converting into {job.target}"
    if str(error.filename).startswith(written) or job.target.startswith(str(error.filename)):
        return f"{job.name}: cannot write {job.target}: {why}"
    return f"{job.name}: {why}: {error.filename}"


def _remove(path: str) -> None:
    try:
        os.remove(path)
    except OSError:
        pass  # never made (its folder could not be), or left for the run's last sweep


def remove_leftovers(folders: list[str], token: str) -> None:
    """Removes what a run left under target: parts of files that failed, or of a dead worker."""
    mark = f".porope-{token}"
    for folder in folders:
        try:
            names = os.listdir(folder)
        except OSError:
            continue
        for name in names:
            if mark in name and name.startswith("."):
                _remove(os.path.join(folder, name))
