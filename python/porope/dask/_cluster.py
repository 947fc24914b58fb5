"""The client a call runs on: the one given, the current one, or a LocalCluster of its own."""

from __future__ import annotations

import contextlib
import importlib.util
import os
import sys
from typing import Any, Iterator

import distributed


@contextlib.contextmanager
def kept_environment() -> Iterator[None]:
    """Gives the process its environment back: distributed's nannies set variables of theirs
    (MALLOC_TRIM_THRESHOLD_ among them) in the process that starts them, whenever they start a
    worker, and never take them back."""
    saved = dict(os.environ)
    try:
        yield
    finally:
        for name in set(os.environ) - set(saved):
            del os.environ[name]
        for name, value in saved.items():
            if os.environ.get(name) != value:
                os.environ[name] = value


@contextlib.contextmanager
def client_for(client: distributed.Client | None = None, *, scheduler: str | None = None,
               workers: int | None = None) -> Iterator[distributed.Client]:
    """The client given, a client of the scheduler at that address, the current client, or one
    of a LocalCluster of worker processes that lives for the call."""
    if client is not None:
        yield client
        return
    if scheduler is not None:
        with distributed.Client(scheduler, set_as_default=False) as connected:
            yield connected
        return
    if workers is None:
        try:
            current = distributed.default_client()
        except ValueError:
            current = None  # no client yet
        if current is not None:
            yield current
            return
    with kept_environment():
        cluster = distributed.LocalCluster(
            n_workers=workers or os.cpu_count() or 1,
            threads_per_worker=1,
            processes=True,
            # Without bokeh there is no dashboard, only the scheduler's own HTTP routes: on a
            # free port, rather than a warning that Dask's 8787 is taken.
            dashboard_address=":8787" if _has_dashboard() else ":0",
        )
        try:
            with distributed.Client(cluster, set_as_default=False) as started:
                yield started
        finally:
            cluster.close()


def _has_dashboard() -> bool:
    return importlib.util.find_spec("bokeh") is not None


def interactive() -> bool:
    return sys.stdout is not None and sys.stdout.isatty()


def show_progress(futures: list[Any], progress: bool | None) -> None:
    """distributed's text progress bar, in a terminal unless told otherwise."""
    if progress is None:
        progress = interactive()
    if progress and futures:
        distributed.progress(futures, notebook=False)
