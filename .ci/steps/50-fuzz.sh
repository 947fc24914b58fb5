# Each fuzzer for a bounded time, from the checked-in seeds; any finding fails the step and is
# shown in hex, to be added to fuzz/corpus/ as a seed and to the tests.
set -euo pipefail
seconds=${POROPE_FUZZ_SECONDS:-60}
cmake --preset fuzz
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The model's whole-segment search calls strstr for every byte; the sanitizer's own strstr
# would make it several times slower, and the converter under test never calls it.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:intercept_strstr=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

fuzz() {
  local name=$1 max_len=$2
  mkdir -p "$work/$name/corpus" "$work/$name/findings"
  echo "--- ${name}_fuzzer for ${seconds} s"
  local status=0
  "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=60 \
    -rss_limit_mb=2048 -dict="fuzz/$name.dict" -artifact_prefix="$work/$name/findings/" \
    -print_final_stats=1 "$work/$name/corpus" "fuzz/corpus/$name" \
    >"$work/$name/log" 2>&1 || status=$?
  grep -E '^#[0-9]+ +DONE|^stat::number_of_executed_units' "$work/$name/log" || true
  if ((status != 0)) || [[ -n "$(ls -A "$work/$name/findings")" ]]; then
    tail -n 60 "$work/$name/log"
    for finding in "$work/$name/findings"/*; do
      [[ -e "$finding" ]] || continue
      echo "finding ${finding##*/}:"
      od -A d -t x1 "$finding" | head -n 40
    done
    return 1
  fi
}

# Long enough for a segment to reach the read limit behind the header.
fuzz converter 16400
fuzz options 512
fuzz style 4096
fuzz styled_converter 8192
echo "no findings"
