# The same build and tests with clang, which must be as warning-free.
set -euo pipefail
cmake --workflow --preset clang
