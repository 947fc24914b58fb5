#!/usr/bin/env bash
# Whole-process CPU time of porope built with its vector kernels and with the portable kernels
# alone (-DPOROPE_VECTOR_KERNELS=OFF), side by side in one run, on real prose in both encodings.
#   bench/kernel_builds.sh [BUILD [PORTABLE_BUILD [SIZE [RUNS]]]]
# defaults: build build-portable 256M 7
# BUILD is a configured build tree with the benchmarks (it gives time_run and keeps the prose
# base); PORTABLE_BUILD is configured and porope built there when it has none. The two
# programs run in turn, RUNS times each on the same file of SIZE, standard output to a fresh
# file; the medians of CPU (user + system), user and system time are printed, with the median
# of the ratios of each pair of runs, which holds when the machine's speed drifts between
# pairs. Timings are reported, never judged. The files go to TMPDIR (default /tmp).
set -euo pipefail

build=${1:-build}
portable=${2:-build-portable}
size=${3:-256M}
runs=${4:-7}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
time_run=$build/bench/time_run
for program in "$build/porope" "$time_run"; do
  [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done
if [[ ! -x $portable/porope ]]; then
  cmake -S "$source_dir" -B "$portable" -DCMAKE_BUILD_TYPE=Release -DPOROPE_VECTOR_KERNELS=OFF \
    -DPOROPE_BUILD_TESTS=OFF -DPOROPE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$portable" --target porope -j 2 >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-kernels.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$source_dir/bench/make_prose.sh" "$work/prose.sjis" "$work/prose.utf8" "$size" "$build/bench/prose"

source "$(dirname "${BASH_SOURCE[0]}")/time_records.sh"

echo "porope with vector kernels ($build) and portable kernels alone ($portable): $size of" \
  "prose, $runs runs each, $(nproc) CPUs"
printf '\n%-6s %-9s %8s %8s %8s\n' text kernels cpu_s user_s sys_s
summary=()
for encoding in sjis utf8; do
  flags=()
  [[ $encoding == utf8 ]] && flags=(-u)
  rm -f "$work"/*.times
  for ((run = 0; run < runs; run++)); do
    for kind in vector portable; do
      program=$build/porope
      [[ $kind == portable ]] && program=$portable/porope
      rm -f "$work/out"
      sync
      "$time_run" "$work/$kind.times" "$program" "${flags[@]}" <"$work/prose.$encoding" >"$work/out"
    done
  done
  for kind in vector portable; do
    printf '%-6s %-9s %8s %8s %8s\n' "$encoding" "$kind" "$(column_median "$kind" 1)" \
      "$(column_median "$kind" 4)" "$(column_median "$kind" 5)"
  done
  ratio=$(paste "$work/portable.times" "$work/vector.times" | awk '{ print $1 / $6 }' | median)
  summary+=("$(printf '%-6s %8.2f' "$encoding" "$ratio")")
done

echo
echo "median CPU ratio of the pairs, portable / vector"
printf '%s\n' "${summary[@]}"
