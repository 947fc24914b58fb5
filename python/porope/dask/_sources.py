"""The files a source names, each with the name its result takes under target."""

from __future__ import annotations

import os
import posixpath
from dataclasses import dataclass
from typing import Any, Sequence, Union

import fsspec

Source = Union[str, "os.PathLike[str]", Sequence[Union[str, "os.PathLike[str]"]]]

_WILDCARDS = "*?["


@dataclass(frozen=True)
class SourceFile:
    fs: Any
    path: str  # in fs
    relative: str  # its name under target, with / between folders
    size: int | None
    name: str  # as messages and the summary name it


def list_sources(source: Source, storage_options: dict[str, Any]) -> list[SourceFile]:
    """A folder gives every file under it, a glob the files it matches, a list its paths."""
    if isinstance(source, (str, os.PathLike)):
        fs, path = fsspec.core.url_to_fs(os.fspath(source), **storage_options)
        if any(mark in path for mark in _WILDCARDS):
            base = path[: min(path.index(m) for m in _WILDCARDS if m in path)].rpartition("/")[0]
            return _files_of(fs, sorted(fs.glob(path)), base)
        if fs.isdir(path):
            return _files_of(fs, sorted(fs.find(path)), path)
        return _files_of(fs, [path], posixpath.dirname(path))
    entries = [fsspec.core.url_to_fs(os.fspath(entry), **storage_options) for entry in source]
    if not entries:
        return []
    fs = entries[0][0]
    if any(other != fs for other, _ in entries):
        raise ValueError("the files of a list must be in one file system")
    paths = [path for _, path in entries]
    base = posixpath.commonpath([posixpath.dirname(path) for path in paths])
    return _files_of(fs, paths, base)


def _files_of(fs: Any, paths: list[str], base: str) -> list[SourceFile]:
    files = []
    for path in paths:
        info = fs.info(path)
        if info.get("type") == "directory":
            continue
        relative = posixpath.relpath(path, base) if base else path.lstrip("/")
        size = info.get("size") if info.get("type") == "file" else None
        name = path if _is_local(fs) else fs.unstrip_protocol(path)
        files.append(SourceFile(fs, path, relative, size, name))
    names = [file.relative for file in files]
    if len(set(names)) != len(names):
        raise ValueError("two files of the source would have the same name under target")
    return files


def _is_local(fs: Any) -> bool:
    protocol = fs.protocol if isinstance(fs.protocol, str) else fs.protocol[0]
    return protocol in ("file", "local")


def local_folder(fs: Any, path: str) -> str | None:
    return path if _is_local(fs) else None
