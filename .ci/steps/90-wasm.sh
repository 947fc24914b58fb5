# The WebAssembly build: the npm package and the web page, tested against the native command
# that 10-test.sh built (build/porope), in Node and in headless Chromium.
set -euo pipefail
test -x build/porope || cmake --workflow --preset default
npm ci --prefix web --no-audit --no-fund --ignore-scripts
cmake --workflow --preset wasm
