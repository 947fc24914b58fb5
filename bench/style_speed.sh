#!/usr/bin/env bash
# Whole-process CPU time of porope with styles against none and against the copy floor, side by
# side in one run, on real prose in both encodings; and what making a large style costs.
#   bench/style_speed.sh [BUILD [SIZE [RUNS]]]
# defaults: build 256M 7
# Six runs in turn, RUNS times each on the same file of SIZE, standard output to a fresh file:
# no style, -f cat (whose output must be that of no style, which is checked), a style of the five
# marks and 100 rows, the built-in samurai (endings of its own and a mark's own ending), chat
# (line ends beside the five marks, found by the scan of a style's own marks) and the copy
# floor. The medians of CPU time are printed, and the median of each run's ratio to the run of
# no style (or of the floor) in the same round, which holds when the machine's speed drifts.
# Then the peak memory of a run with a style of 4096 rows on a pipe, and the time making one
# takes. Timings are reported, never judged. The files go to TMPDIR (default /tmp).
set -euo pipefail

build=${1:-build}
size=${2:-256M}
runs=${3:-7}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
time_run=$build/bench/time_run
porope=$build/porope
floor=$build/bench/copy_floor
making=$build/bench/style_making
for program in "$porope" "$time_run" "$floor" "$making"; do
  [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-styles.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$source_dir/bench/make_prose.sh" "$work/prose.sjis" "$work/prose.utf8" "$size" "$build/bench/prose"

# The built-in rows, then 51 rows of the endings of other voices and dialects, which prose holds
# now and then: what the rows cost as such, more than what more stripping costs.
{
  grep -E '^(strip|replace) ' "$source_dir/styles/cat.style"
  for old in じゃけん けん ばい たい っちゃ だっちゃ だべさ だっぺ だら だに やん やんけ やで やろ \
    へん まへん でっせ がな ぜよ のう のじゃ じゃろ ぞい ぞな なもし ござる でござる ござりまする \
    ですわ ますわ ですの ますの ざんす でげす やす がす べさ っしょ じゃんか っす ッス だわさ \
    だにゃ にゃー わん だワン だお ですぅ ますぅ なのだ のだ; do
    echo "strip $old"
  done
} >"$work/hundred.style"
[[ $(grep -c . "$work/hundred.style") == 100 ]] || { echo "the style of 100 rows has not 100" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/time_records.sh"

kinds=(none cat hundred samurai chat floor)
# The command of each kind, one word a line.
command_of() {
  case $1 in
    none) printf '%s\n' "$porope" ;;
    cat) printf '%s\n' "$porope" -f cat ;;
    hundred) printf '%s\n' "$porope" -f "$work/hundred.style" ;;
    samurai) printf '%s\n' "$porope" -f samurai ;;
    chat) printf '%s\n' "$porope" -f chat ;;
    floor) printf '%s\n' "$floor" ;;
  esac
}

echo "porope ($build) with styles: $size of prose, $runs runs each, $(nproc) CPUs," \
  "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
printf '\n%-6s %-8s %8s %8s %8s %12s\n' text kind cpu_s user_s sys_s out_bytes
summary=()
for encoding in sjis utf8; do
  rm -f "$work"/*.times
  declare -A out_size=()
  for ((run = 0; run < runs; run++)); do
    for kind in "${kinds[@]}"; do
      mapfile -t command < <(command_of "$kind")
      [[ $encoding == utf8 && $kind != floor ]] && command+=(-u)
      rm -f "$work/out.$kind"
      sync
      "$time_run" "$work/$kind.times" "${command[@]}" <"$work/prose.$encoding" >"$work/out.$kind"
      out_size[$kind]=$(stat -c %s "$work/out.$kind")
    done
    cmp -s "$work/out.none" "$work/out.cat" ||
      { echo "-f cat wrote other bytes than no style" >&2; exit 1; }
  done
  for kind in "${kinds[@]}"; do
    printf '%-6s %-8s %8s %8s %8s %12s\n' "$encoding" "$kind" "$(column_median "$kind" 1)" \
      "$(column_median "$kind" 4)" "$(column_median "$kind" 5)" "${out_size[$kind]}"
  done
  summary+=("$(printf '%-6s %10.3f %10.3f %10.3f %10.3f %12.3f %12.3f' "$encoding" \
    "$(pair_ratio cat none)" "$(pair_ratio hundred none)" "$(pair_ratio samurai none)" \
    "$(pair_ratio chat none)" "$(pair_ratio none floor)" "$(pair_ratio chat floor)")")
  unset out_size
done

echo
echo "median CPU ratio of the pairs"
printf '%-6s %10s %10s %10s %10s %12s %12s\n' text cat/none 100rows/none samurai/none \
  chat/none none/floor chat/floor
printf '%s\n' "${summary[@]}"

echo
"$making" 4096 21
# The same 4096 rows as a file, for the peak memory of a run that reads them from a pipe.
rows_4096() {
  local kana=(か き く け こ さ し す せ そ た ち つ て と な に ぬ ね の) row n old
  for ((row = 0; row < 4096; row++)); do
    old=""
    for ((n = row + 20; n > 0; n /= 20)); do old+=${kana[n % 20]}; done
    echo "strip $old"
  done
}
rows_4096 >"$work/rows4096.style"
rm -f "$work/memory.times"
"$source_dir/bench/make_prose.sh" "$work/pipe.sjis" "$work/pipe.utf8" 64M "$build/bench/prose" >/dev/null
cat "$work/pipe.sjis" | "$time_run" "$work/memory.times" "$porope" -f "$work/rows4096.style" >/dev/null
rm -f "$work/plain.times"
cat "$work/pipe.sjis" | "$time_run" "$work/plain.times" "$porope" >/dev/null
echo "peak resident memory on a pipe of 64M of prose: $(awk '{ print $3 }' "$work/memory.times")" \
  "KiB with a style of 4096 rows, $(awk '{ print $3 }' "$work/plain.times") KiB without"
