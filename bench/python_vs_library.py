"""porope.convert_bytes beside the library's convert, on the same bytes in memory, in one run.

    python bench/python_vs_library.py LIBRARY_CONVERT_TIME SJIS_FILE UTF8_FILE [ROUNDS [RUNS]]

Run it with a Python that has the package installed. Each round times RUNS conversions of the
file with the library (library_convert_time: into a std::string, and into memory grown with
realloc as a bytes object grows) and then RUNS in this process, and takes the fastest of each;
the rounds alternate so that a drift of the machine's speed hits every side. Printed are the
medians over the rounds and the medians of the rounds' ratios.
"""

import statistics
import subprocess
import sys
import time
from pathlib import Path

import porope

LIBRARY_NAMES = {"shift_jis": "shift_jis", "utf-8": "utf8"}


def library_seconds(program, path, encoding, runs):
    """The fastest run of each of the library's conversions, by name."""
    done = subprocess.run([program, path, encoding, str(runs)], capture_output=True, text=True,
                          check=True)
    lines = (line.split() for line in done.stdout.splitlines())
    return {name: min(map(float, seconds)) for name, *seconds in lines}


def python_seconds(data, encoding, runs):
    fastest = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        converted = porope.convert_bytes(data, encoding=encoding)
        fastest = min(fastest, time.perf_counter() - start)
        del converted
    return fastest


def compare(program, path, encoding, rounds, runs):
    data = Path(path).read_bytes()
    library = {"string": [], "memory": []}
    python = []
    for _ in range(rounds):
        for name, seconds in library_seconds(program, path, LIBRARY_NAMES[encoding], runs).items():
            library[name].append(seconds)
        python.append(python_seconds(data, encoding, runs))
    ratios = {name: statistics.median(p / n for p, n in zip(python, times))
              for name, times in library.items()}
    print(f"{encoding}, {len(data) / 2**20:.1f} MiB: convert_bytes "
          f"{statistics.median(python) * 1e3:.1f} ms; library convert "
          f"{statistics.median(library['string']) * 1e3:.1f} ms into a string, "
          f"{statistics.median(library['memory']) * 1e3:.1f} ms into memory")
    return ratios


def main(arguments):
    if not 3 <= len(arguments) <= 5:
        sys.exit(__doc__)
    program, sjis_file, utf8_file = arguments[:3]
    rounds = int(arguments[3]) if len(arguments) > 3 else 5
    runs = int(arguments[4]) if len(arguments) > 4 else 3
    print(f"porope {porope.__version__}, {rounds} rounds of the fastest of {runs} runs")
    for encoding, path in (("shift_jis", sjis_file), ("utf-8", utf8_file)):
        ratios = compare(program, path, encoding, rounds, runs)
        print(f"  ratio convert_bytes / library convert: {ratios['string']:.3f} (string), "
              f"{ratios['memory']:.3f} (memory); goal: at most 1.2")


if __name__ == "__main__":
    main(sys.argv[1:])
