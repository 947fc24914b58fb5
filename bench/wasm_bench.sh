#!/usr/bin/env bash
# The WebAssembly build against the native library, side by side in one run, on real prose in
# both encodings; and the page's script in Chromium on 100 KB of prose typed at once.
#   bench/wasm_bench.sh [SIZE [ROUNDS]]     defaults: 32M 5
# Needs the native build with its benchmarks (build/bench/library_convert_time, the default
# preset with libbenchmark-dev installed), the wasm build (build-wasm) and puppeteer-core (npm ci
# --prefix web). The prose comes from bench/make_prose.sh, its base kept in build/bench/prose. Each round
# times the native library and the package's convertBytes on the same file in memory, three
# runs each; the medians over all rounds and their ratio are printed; then bench/edits_bench.js
# on 1 MB of the prose base and bench/style_bench.js on the prose. Figures are reported, never judged.
set -euo pipefail
cd "$(dirname "$0")/.."

size=${1:-32M}
rounds=${2:-5}
native=build/bench/library_convert_time
for needed in "$native" build-wasm/js/package/lib/index.js build-wasm/web/index.html web/node_modules/puppeteer-core; do
  [[ -e $needed ]] || { echo "wasm_bench.sh: $needed is missing (see the comment at the top)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/porope-wasm-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
bench/make_prose.sh "$work/prose.sjis" "$work/prose.utf8" "$size" build/bench/prose
node bench/wasm_bench.js "$native" build-wasm/js/package build-wasm/web/index.html \
  "$work/prose.sjis" "$work/prose.utf8" "$rounds"
# convertEdits beside convert on 1 MB of paragraphs, joined and a call each.
node bench/edits_bench.js build-wasm/js/package build/bench/prose/base.utf8 4000 "$((rounds * 3))"
# Calls with a style beside the same calls without one, on the same prose.
node bench/style_bench.js build-wasm/js/package "$work/prose.sjis" "$work/prose.utf8" "$((rounds * 3))"
