"""porope.convert_bytes beside the library's convert, on the same bytes in memory, in one run.

    python bench/python_vs_library.py LIBRARY_CONVERT_TIME SJIS_FILE UTF8_FILE [ROUNDS [RUNS]]

Run it with a Python that has the package installed. Each round times RUNS conversions of the
file with the library's convert into a std::string (library_convert_time) and then RUNS with
convert_bytes in this process, and takes the fastest of each; the rounds alternate so that a
drift of the machine's speed hits both sides. Printed are the medians over the rounds and the
median of the rounds' ratios.
"""

import statistics
import subprocess
import sys
import time
from pathlib import Path

import porope

LIBRARY_NAMES = {"shift_jis": "shift_jis", "utf-8": "utf8"}


def library_seconds(program, path, encoding, runs):
    done = subprocess.run([program, path, LIBRARY_NAMES[encoding], str(runs)],
                          capture_output=True, text=True, check=True)
    return min(float(seconds) for seconds in done.stdout.split())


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
    library, python = [], []
    for _ in range(rounds):
        library.append(library_seconds(program, path, encoding, runs))
        python.append(python_seconds(data, encoding, runs))
    ratio = statistics.median(p / n for p, n in zip(python, library))
    print(f"{encoding:<9} {len(data) / 2**20:5.1f} MiB: library convert "
          f"{statistics.median(library) * 1e3:6.1f} ms, convert_bytes "
          f"{statistics.median(python) * 1e3:6.1f} ms, ratio {ratio:.3f}")
    return ratio


def main(arguments):
    if not 3 <= len(arguments) <= 5:
        sys.exit(__doc__)
    program, sjis_file, utf8_file = arguments[:3]
    rounds = int(arguments[3]) if len(arguments) > 3 else 5
    runs = int(arguments[4]) if len(arguments) > 4 else 3
    print(f"porope {porope.__version__}, {rounds} rounds of the fastest of {runs} runs")
    ratios = [compare(program, sjis_file, "shift_jis", rounds, runs),
              compare(program, utf8_file, "utf-8", rounds, runs)]
    print("convert_bytes / library convert: "
          + ", ".join(f"{ratio:.3f}" for ratio in ratios) + " (goal: at most 1.2)")


if __name__ == "__main__":
    main(sys.argv[1:])
