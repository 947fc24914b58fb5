# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer:
# the first report fails the run (the preset sets halt_on_error).
set -euo pipefail
cmake --workflow --preset asan
