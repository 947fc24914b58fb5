# The Windows build: cross-compile porope.exe with mingw-w64, then run the process tests on it
# under Wine (a fresh prefix inside the test build directory, no display needed).
set -euo pipefail
rm -rf build-windows-tests/tests/wineprefix
cmake --preset windows
cmake --build --preset windows
test -f build-windows/porope.exe
timeout 600 cmake --workflow --preset windows-tests
