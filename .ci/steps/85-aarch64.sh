# The aarch64 build: cross-compile with g++-aarch64-linux-gnu and run the unit and process tests
# under qemu-aarch64 on the aarch64 porope, its portable kernels included. The configure step
# fetches Debian's libc6:arm64 with apt-get for the gconv modules that the tests' iconv needs.
set -euo pipefail
timeout 1500 cmake --workflow --preset aarch64
