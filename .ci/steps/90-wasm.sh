# The WebAssembly build: the npm package, the web page and the browser extension, tested against
# the native command that 10-test.sh built (build/porope), in Node, Chromium and Firefox; then the
# WebAssembly benchmark as a smoke run on a small size and the extension's benchmark once
# (timings printed, never judged).
set -euo pipefail
test -x build/porope || cmake --workflow --preset default
npm ci --prefix web --no-audit --no-fund --ignore-scripts
npm ci --prefix extension/test --no-audit --no-fund --ignore-scripts
cmake --workflow --preset wasm
bench/wasm_bench.sh 4M 1
node bench/extension_bench.js 1
