#!/usr/bin/env bash
# Whole-process CPU time of porope with an ending of the user's own against a built-in one, side
# by side in one run, on real prose in both encodings.
#   bench/custom_ending.sh [BUILD [SIZE [RUNS]]]
# defaults: build 256M 7
# Three runs in turn, RUNS times each on the same file of SIZE, standard output to a fresh file:
# the built-in にゃ, `-e にゃ` (the same text as an ending of one's own, so the output is the same
# bytes, which is checked) and `-e` with 16 characters. The medians of CPU (user + system), user
# and system time are printed with each output's size, and the median of the ratios of each
# pair of runs, which holds when the machine's speed drifts between pairs; for the long ending
# beside the ratio of the output sizes, what the extra bytes written would cost at the same speed.
# Timings are reported, never judged. The files go to TMPDIR (default /tmp).
set -euo pipefail

build=${1:-build}
size=${2:-256M}
runs=${3:-7}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
time_run=$build/bench/time_run
porope=$build/porope
for program in "$porope" "$time_run"; do
  [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-custom.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$source_dir/bench/make_prose.sh" "$work/prose.sjis" "$work/prose.utf8" "$size" "$build/bench/prose"

source "$(dirname "${BASH_SOURCE[0]}")/time_records.sh"

kinds=(built_in same_length sixteen)
# The arguments of each kind: the built-in ending, the same text as one's own, 16 characters.
ending_args() {
  case $1 in
    built_in) ;;
    same_length) printf '%s\n' -e にゃ ;;
    sixteen) printf '%s\n' -e ぺこぺこぺこぺこぺこぺこぺこぺこ ;;
  esac
}

echo "porope ($build) with the built-in ending and with endings of its user's own: $size of" \
  "prose, $runs runs each, $(nproc) CPUs"
printf '\n%-6s %-12s %8s %8s %8s %12s\n' text ending cpu_s user_s sys_s out_bytes
summary=()
for encoding in sjis utf8; do
  flags=()
  [[ $encoding == utf8 ]] && flags=(-u)
  rm -f "$work"/*.times
  declare -A out_size=()
  for ((run = 0; run < runs; run++)); do
    for kind in "${kinds[@]}"; do
      mapfile -t args < <(ending_args "$kind")
      rm -f "$work/out.$kind"
      sync
      "$time_run" "$work/$kind.times" "$porope" "${flags[@]}" "${args[@]}" \
        <"$work/prose.$encoding" >"$work/out.$kind"
      out_size[$kind]=$(stat -c %s "$work/out.$kind")
    done
    cmp -s "$work/out.built_in" "$work/out.same_length" ||
      { echo "-e にゃ wrote other bytes than the built-in にゃ" >&2; exit 1; }
  done
  for kind in "${kinds[@]}"; do
    printf '%-6s %-12s %8s %8s %8s %12s\n' "$encoding" "$kind" "$(column_median "$kind" 1)" \
      "$(column_median "$kind" 4)" "$(column_median "$kind" 5)" "${out_size[$kind]}"
  done
  bytes_ratio=$(awk -v a="${out_size[sixteen]}" -v b="${out_size[built_in]}" 'BEGIN { print a / b }')
  summary+=("$(printf '%-6s %14.3f %14.3f %14.3f' "$encoding" "$(pair_ratio same_length built_in)" \
    "$(pair_ratio sixteen built_in)" "$bytes_ratio")")
  unset out_size
done

echo
echo "median CPU ratio of the pairs, custom / built-in, and the output sizes' ratio"
printf '%-6s %14s %14s %14s\n' text same_length sixteen sixteen_bytes
printf '%s\n' "${summary[@]}"
