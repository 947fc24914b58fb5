#!/usr/bin/env bash
# Whole-process comparison of porope with the copy floor and cat, side by side in one run.
#   bench/whole_process.sh [BUILD_DIR [SIZE [RUNS [SHAPES [MEMORY_SIZES]]]]]
# defaults: build 256M 5 "realistic long_segments dense_marks" "1M 2G"
# For each shape a file of SIZE is generated; porope, copy_floor and cat then run on it in turn,
# RUNS times, standard input from the file and standard output to a fresh file. The medians of
# CPU (user + system) and wall time, the CPU ratios and the peak resident memory are printed
# (time_run takes them from the kernel's accounting of the child, as /usr/bin/time -v does).
# Then porope and copy_floor run once on a pipe of each MEMORY_SIZE, to show that the peak
# resident memory does not grow with the input. Timings are reported, never judged. The files go
# to TMPDIR (default /tmp).
set -euo pipefail

build=${1:-build}
size=${2:-256M}
runs=${3:-5}
shapes=${4:-realistic long_segments dense_marks}
memory_sizes=${5-1M 2G}

porope=$build/porope
floor=$build/bench/copy_floor
make_text=$build/bench/make_text
time_run=$build/bench/time_run
for program in "$porope" "$floor" "$make_text" "$time_run"; do
  [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One timed run: "cpu wall peak_kib" appended to the program's record file.
timed_run() {
  local name=$1 input=$2
  shift 2
  rm -f "$work/out"
  # Dirty pages of the last run would be written back during this one and slow it down.
  sync
  "$time_run" "$work/$name.times" "$@" <"$input" >"$work/out"
  out_size[$name]=$(stat -c %s "$work/out")
}

column_median() { awk -v c="$2" '{ print $c }' "$work/$1.times" | median; }

echo "porope whole-process benchmark: $size per shape, $runs runs each, $(nproc) CPUs"
for shape in $shapes; do
  "$make_text" "$shape" "$size" >"$work/input"
  rm -f "$work"/*.times
  declare -A out_size
  for ((run = 0; run < runs; run++)); do
    timed_run porope "$work/input" "$porope"
    timed_run floor "$work/input" "$floor"
    timed_run cat "$work/input" cat
  done
  echo
  echo "shape $shape: $(stat -c %s "$work/input") bytes in, porope writes ${out_size[porope]}"
  printf '%-8s %10s %10s %12s\n' program cpu_s wall_s peak_kib
  for name in porope floor cat; do
    printf '%-8s %10s %10s %12s\n' "$name" "$(column_median "$name" 1)" \
      "$(column_median "$name" 2)" "$(column_median "$name" 3)"
  done
  awk -v p="$(column_median porope 1)" -v f="$(column_median floor 1)" \
    -v c="$(column_median cat 1)" \
    'BEGIN { printf "cpu ratio porope/floor %.2f, porope/cat %.2f\n", p / f, (c > 0 ? p / c : 0) }'
done

if [[ -n $memory_sizes ]]; then
  echo
  echo "peak resident memory on a pipe (KiB)"
  printf '%-8s %10s %10s\n' size porope floor
  for memory_size in $memory_sizes; do
    peaks=()
    for program in "$porope" "$floor"; do
      rm -f "$work/memory.times"
      "$make_text" realistic "$memory_size" | "$time_run" "$work/memory.times" "$program" >/dev/null
      peaks+=("$(awk '{ print $3 }' "$work/memory.times")")
    done
    printf '%-8s %10s %10s\n' "$memory_size" "${peaks[0]}" "${peaks[1]}"
  done
fi
