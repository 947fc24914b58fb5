# The README's test command: build with g++ and run every test.
set -euo pipefail
cmake --workflow --preset default
