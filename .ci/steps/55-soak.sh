# About 2 GiB of generated Shift_JIS text through the release build of porope, from pipe to
# pipe, checked against the plain model; also the peak resident memory. No timing is asserted.
set -euo pipefail
cmake --preset default
cmake --build --preset default
ctest --preset soak
