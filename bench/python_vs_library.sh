#!/usr/bin/env bash
# The Python package's convert_bytes beside the library's convert on real prose, in memory.
#   bench/python_vs_library.sh [BUILD_DIR [PYTHON [SIZE [ROUNDS]]]]
# defaults: build python3 64M 5. BUILD_DIR holds bench/library_convert_time (the benchmarks'
# build); PYTHON is an interpreter with the package installed (see the README, "Python"). The
# prose comes from bench/make_prose.sh: SIZE bytes in Shift_JIS and the same text in UTF-8.
# Timings and ratios are printed, never judged.
set -euo pipefail

build=${1:-build}
python=${2:-python3}
size=${3:-64M}
rounds=${4:-5}

program=$build/bench/library_convert_time
[[ -x $program ]] || { echo "python_vs_library.sh: no $program; build the benchmarks" >&2; exit 1; }
"$python" -c 'import porope' 2>/dev/null ||
  { echo "python_vs_library.sh: $python cannot import porope; install the package" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-python-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
bench/make_prose.sh "$work/prose.sjis" "$work/prose.utf8" "$size" "$build/bench/prose"
"$python" bench/python_vs_library.py "$program" "$work/prose.sjis" "$work/prose.utf8" "$rounds"
