#!/usr/bin/env bash
# Whole-process comparison of porope with the copy floor and cat, side by side in one run.
#   bench/whole_process.sh [BUILD_DIR [SIZE [RUNS [SHAPES [MEMORY_SIZES]]]]]
# defaults: build 256M 5 "realistic long_segments dense_marks realistic_utf8 long_segments_utf8
#   dense_marks_utf8 prose prose_utf8" "1M 2G"
# For each shape a file of SIZE is made; porope (with -u on a UTF-8 file), copy_floor and cat
# then run on it in turn, RUNS times, standard input from the file and standard output to a fresh
# file. The medians of CPU (user + system), user, system and wall time, the CPU ratios (of the
# medians, and the median of each run's ratio to the floor run after it) and the peak resident
# memory are printed (time_run takes them from the kernel's accounting of the
# child, as /usr/bin/time -v does), and a summary of the ratios at the end. Then porope and
# copy_floor run once on a pipe of each MEMORY_SIZE, to show that the peak resident memory does
# not grow with the input. Timings are reported, never judged. The files go to TMPDIR (default
# /tmp); the prose shapes need Debian's Japanese documentation (see bench/make_prose.sh), whose
# base text is kept in BUILD_DIR/bench/prose.
set -euo pipefail

build=${1:-build}
size=${2:-256M}
runs=${3:-5}
shapes=${4:-realistic long_segments dense_marks realistic_utf8 long_segments_utf8 dense_marks_utf8 prose prose_utf8}
memory_sizes=${5-1M 2G}

# One row per shape: its name, the encoding porope is told (sjis, or utf8 for -u), and how its
# file is made: "text ARGS" runs make_text ARGS SIZE (with -u the UTF-8 form of the same text),
# "prose" takes the file of the row's encoding from make_prose.sh (the UTF-8 file holds the same
# text as the Shift_JIS one of SIZE).
shape_table=(
  "realistic      sjis text realistic"
  "long_segments  sjis text long_segments"
  "dense_marks    sjis text dense_marks"
  "many_zeros     sjis text many_zeros"
  "long_chain     sjis text long_chain"
  "realistic_utf8     utf8 text -u realistic"
  "long_segments_utf8 utf8 text -u long_segments"
  "dense_marks_utf8   utf8 text -u dense_marks"
  "prose          sjis prose"
  "prose_utf8     utf8 prose"
)

porope=$build/porope
floor=$build/bench/copy_floor
make_text=$build/bench/make_text
time_run=$build/bench/time_run
make_prose=$(dirname "$0")/make_prose.sh
for program in "$porope" "$floor" "$make_text" "$time_run"; do
  [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
declare -A out_size
words=()

source "$(dirname "${BASH_SOURCE[0]}")/time_records.sh"

# One timed run: "cpu wall peak_kib user system" appended to the program's record file.
timed_run() {
  local name=$1 input=$2
  shift 2
  rm -f "$work/out"
  # Dirty pages of the last run would be written back during this one and slow it down.
  sync
  "$time_run" "$work/$name.times" "$@" <"$input" >"$work/out"
  out_size[$name]=$(stat -c %s "$work/out")
}


# The row of a shape, as words: name encoding maker [maker arguments].
shape_row() {
  local row
  for row in "${shape_table[@]}"; do
    read -r -a words <<<"$row"
    [[ ${words[0]} == "$1" ]] && return 0
  done
  echo "unknown shape $1; the shapes: $(printf '%s\n' "${shape_table[@]}" | awk '{ print $1 }' | xargs)" >&2
  exit 2
}

# Writes the file of a shape to $work/input.
make_input() {
  local encoding=$1 maker=$2
  shift 2
  case $maker in
    text) "$make_text" "$@" "$size" >"$work/input" ;;
    prose)
      [[ -f $work/prose.sjis ]] ||
        "$make_prose" "$work/prose.sjis" "$work/prose.utf8" "$size" "$build/bench/prose"
      cp "$work/prose.$encoding" "$work/input"
      ;;
  esac
}

echo "porope whole-process benchmark: $size per shape, $runs runs each, $(nproc) CPUs"
summary=()
for shape in $shapes; do
  shape_row "$shape"
  encoding=${words[1]}
  command=("$porope")
  [[ $encoding == utf8 ]] && command+=(-u)
  make_input "$encoding" "${words[@]:2}"
  rm -f "$work"/*.times
  for ((run = 0; run < runs; run++)); do
    timed_run porope "$work/input" "${command[@]}"
    timed_run floor "$work/input" "$floor"
    timed_run cat "$work/input" cat
  done
  echo
  echo "shape $shape ($encoding, ${command[*]##*/}): $(stat -c %s "$work/input") bytes in," \
    "porope writes ${out_size[porope]}"
  printf '%-8s %10s %10s %10s %10s %12s\n' program cpu_s user_s sys_s wall_s peak_kib
  for name in porope floor cat; do
    printf '%-8s %10s %10s %10s %10s %12s\n' "$name" "$(column_median "$name" 1)" \
      "$(column_median "$name" 4)" "$(column_median "$name" 5)" \
      "$(column_median "$name" 2)" "$(column_median "$name" 3)"
  done
  # A short run may show no system time at all, so that ratio may be "-".
  ratios=$(awk -v p="$(column_median porope 1)" -v f="$(column_median floor 1)" \
    -v c="$(column_median cat 1)" -v ps="$(column_median porope 5)" \
    -v fs="$(column_median floor 5)" 'BEGIN {
      printf "%.2f %.2f %s", p / f, (c > 0 ? p / c : 0), (fs > 0 ? sprintf("%.2f", ps / fs) : "-")
    }')
  read -r to_floor to_cat sys_to_floor <<<"$ratios"
  # Each porope run against the floor run right after it: on a shared machine a neighbour's load
  # comes and goes, and a pair is more likely to see the same load than two medians are.
  paired=$(paste -d ' ' "$work/porope.times" "$work/floor.times" |
    awk '$6 > 0 { print $1 / $6 }' | median)
  paired=$(printf '%.2f' "$paired")
  echo "cpu ratio porope/floor $to_floor (paired $paired), porope/cat $to_cat;" \
    "system time porope/floor $sys_to_floor"
  summary+=("$(printf '%-18s %-5s %14s %8s %10s %16s' "$shape" "$encoding" "$to_floor" "$paired" \
    "$to_cat" "$sys_to_floor")")
done

echo
echo "summary: median CPU ratios"
printf '%-18s %-5s %14s %8s %10s %16s\n' shape enc porope/floor paired porope/cat \
  sys_porope/floor
printf '%s\n' "${summary[@]}"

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
