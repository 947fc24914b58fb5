#!/usr/bin/env bash
# User-space instructions per input byte of porope on real prose, counted by callgrind: the
# count on BIG bytes of the prose less the count on its first SMALL bytes, over the difference in
# input bytes, so that start-up and the last block do not count. Unlike a timing, no other work
# on the machine moves it.
#   bench/instructions_per_byte.sh [BUILD_DIR [BIG [SMALL]]]     defaults: build 32M 16M
# The prose comes from bench/make_prose.sh (BIG and SMALL in its units); the UTF-8 rows convert
# the same text with porope -u.
set -euo pipefail

build=${1:-build}
big=${2:-32M}
small=${3:-16M}
porope=$build/porope
make_prose=$(dirname "$0")/make_prose.sh
[[ -x $porope ]] || { echo "missing $porope" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "instructions_per_byte.sh: valgrind is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$make_prose" "$work/big.sjis" "$work/big.utf8" "$big" "$build/bench/prose" >/dev/null
"$make_prose" "$work/small.sjis" "$work/small.utf8" "$small" "$build/bench/prose" >/dev/null

# The instructions porope executes on one file.
instructions() {
  local input=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$porope" "$@" <"$input" >"$work/out" 2>"$work/valgrind.log"
  awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out"
}

printf '%-12s %14s %14s %12s\n' text "instructions" "input bytes" "per byte"
for encoding in sjis utf8; do
  flag=()
  [[ $encoding == utf8 ]] && flag=(-u)
  big_count=$(instructions "$work/big.$encoding" "${flag[@]}")
  small_count=$(instructions "$work/small.$encoding" "${flag[@]}")
  bytes=$(($(stat -c %s "$work/big.$encoding") - $(stat -c %s "$work/small.$encoding")))
  name=prose
  [[ $encoding == utf8 ]] && name=prose_utf8
  awk -v name="$name" -v i=$((big_count - small_count)) -v b="$bytes" \
    'BEGIN { printf "%-12s %14d %14d %12.3f\n", name, i, b, i / b }'
done
