#!/usr/bin/env bash
# porope.dask beside the command on real prose: see bench/dask_bench.py for what is timed.
#   bench/dask_bench.sh [BUILD_DIR [PYTHON [SIZE [FILES [WORKERS [ROUNDS]]]]]]
# defaults: build python3 2G 64 8 3. PYTHON has the package and Dask installed (README,
# "Corpora on Dask"). Timings and ratios are printed, never judged.
set -euo pipefail

build=${1:-build}
python=${2:-python3}
size=${3:-2G}
files=${4:-64}
workers=${5:-8}
rounds=${6:-3}

[[ -x $build/porope ]] || { echo "dask_bench.sh: no $build/porope; build it" >&2; exit 1; }
"$python" -c 'import porope.dask' 2>/dev/null ||
  { echo "dask_bench.sh: $python cannot import porope.dask; install the package and Dask" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-dask-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
bench/make_prose.sh "$work/prose.sjis" "$work/prose.utf8" "$size" "$build/bench/prose"
rm "$work/prose.utf8"
"$python" bench/dask_bench.py "$build/porope" "$work/prose.sjis" "$files" "$workers" "$rounds"
