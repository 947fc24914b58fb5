"""porope.dask beside the command on the same prose, in one run, with the ratios it is held to.

    python bench/dask_bench.py POROPE_COMMAND PROSE_SJIS [FILES [WORKERS [ROUNDS]]]

Run it with a Python that has the package and Dask installed; PROSE_SJIS is prose of the size
wanted (bench/make_prose.sh). It is cut into FILES files (default 64) at line ends, and kept
whole as one file. Each round times, on warm files, one after the other: the command on each file
in turn, xargs -P WORKERS running the command, convert_files on a LocalCluster of one worker and
on one of WORKERS (default 8) workers, and convert_files of the one file on both clusters (the
clusters are started before the rounds and not timed). Printed are the medians of the wall times
over the rounds (default 3), their ratios, and the peak resident memory of each worker.
"""

import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import distributed

import porope.dask


def split(prose: bytes, count: int, folder: Path) -> None:
    folder.mkdir()
    size = len(prose) // count
    start = 0
    for number in range(count):
        end = len(prose) if number == count - 1 else prose.index(b"\n", start + size) + 1
        (folder / f"{number:03}.txt").write_bytes(prose[start:end])
        start = end


def timed(work) -> float:
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def fresh(folder: Path) -> Path:
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    return folder


def command_in_turn(command: str, files: list[Path], out: Path) -> None:
    for path in files:
        subprocess.run([command, "-i", str(path), "-o", str(out / path.name)], check=True,
                       stdout=subprocess.DEVNULL)


def command_xargs(command: str, files: list[Path], out: Path, workers: int) -> None:
    script = f'exec "$0" -i "$1" -o "{out}/$(basename "$1")"'
    subprocess.run(["xargs", "-0", "-n", "1", "-P", str(workers), "sh", "-c", script, command],
                   input=b"\0".join(bytes(path) for path in files), check=True,
                   stdout=subprocess.DEVNULL)


def worker_peak() -> int:
    """The process's peak resident memory in KiB: VmHWM, as ru_maxrss outlives an exec and would
    give the peak of the process that started the worker."""
    for line in Path("/proc/self/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def peak_memory(client: distributed.Client) -> list[float]:
    """Each worker's peak resident memory in MiB."""
    return sorted(peak / 1024 for peak in client.run(worker_peak).values())


def main() -> None:
    command, prose_path = sys.argv[1], Path(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 64
    workers = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    work = Path(tempfile.mkdtemp(prefix="porope-dask-bench."))
    try:
        prose = prose_path.read_bytes()
        split(prose, count, work / "files")
        (work / "one").mkdir()
        (work / "one" / "prose.txt").write_bytes(prose)
        del prose
        files = sorted((work / "files").iterdir())
        size = sum(path.stat().st_size for path in files)
        times: dict[str, list[float]] = {}
        clusters = {}
        for name, n in (("1 worker", 1), (f"{workers} workers", workers)):
            cluster = distributed.LocalCluster(n_workers=n, threads_per_worker=1, processes=True,
                                               dashboard_address=None)
            clusters[name] = (cluster, distributed.Client(cluster, set_as_default=False))
        out = work / "out"
        runs = {
            "command, one file after another": lambda: command_in_turn(command, files, fresh(out)),
            f"xargs -P {workers} porope": lambda: command_xargs(command, files, fresh(out), workers),
        }
        for name, (_, client) in clusters.items():
            runs[f"convert_files, {name}"] = lambda client=client: porope.dask.convert_files(
                work / "files", fresh(out), client=client, encoding="shift_jis")
        for name, (_, client) in clusters.items():
            runs[f"one file, {name}"] = lambda client=client: porope.dask.convert_files(
                work / "one", fresh(out), client=client, encoding="shift_jis")
        for _ in range(rounds):
            for name, run in runs.items():
                times.setdefault(name, []).append(timed(run))
        medians = {name: statistics.median(seconds) for name, seconds in times.items()}
        print(f"{size / 2**20:.0f} MiB of prose in Shift_JIS as {count} files and as one; "
              f"medians of {rounds} rounds")
        for name, seconds in medians.items():
            print(f"  {name:40} {seconds:8.3f} s  {size / seconds / 2**30:6.2f} GiB/s")
        one, many = "1 worker", f"{workers} workers"
        print(f"1 worker over the command:                 "
              f"{medians[f'convert_files, {one}'] / medians['command, one file after another']:.2f}"
              "  (goal: at most 1.2)")
        print(f"{many} speed-up over 1 worker:          "
              f"{medians[f'convert_files, {one}'] / medians[f'convert_files, {many}']:.2f}"
              "  (goal: at least 4.5)")
        print(f"{many} over xargs -P {workers}:               "
              f"{medians[f'convert_files, {many}'] / medians[f'xargs -P {workers} porope']:.2f}"
              "  (goal: at most 1.6)")
        print(f"one file, {many} speed-up over 1 worker: "
              f"{medians[f'one file, {one}'] / medians[f'one file, {many}']:.2f}"
              "  (goal: at least 2)")
        for name, (_, client) in clusters.items():
            peaks = ", ".join(f"{peak:.0f}" for peak in peak_memory(client))
            print(f"peak resident memory per worker, {name}: {peaks} MiB (goal: under 200)")
        for cluster, client in clusters.values():
            client.close()
            cluster.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
