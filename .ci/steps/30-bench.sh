# Benchmarks as a smoke run: build them and the copy floor, run the whole-process script on a
# small size, each microbenchmark briefly (the kernels on the prose that the script has made) and
# the comparison with a build of the portable kernels alone, and the instructions per byte under
# callgrind on 32 MiB of prose (about 15 s). Timings and counts are printed, never judged.
# The prose shapes install Debian's Japanese documentation on first use (bench/make_prose.sh).
set -euo pipefail
cmake --preset default
cmake --build --preset default
bench/whole_process.sh build 4M 1 "realistic long_segments dense_marks realistic_utf8 dense_marks_utf8 prose prose_utf8" "1M"
build/bench/converter_bench --benchmark_min_time=0.01
bench/kernel_builds.sh build build-portable 4M 1
bench/custom_ending.sh build 4M 1
bench/style_speed.sh build 4M 1
tests/cat_style_corpus.sh build 4M
bench/make_prose.sh build/bench/library.sjis.txt build/bench/library.utf8.txt 16M
build/bench/library_bench build/bench/library.sjis.txt build/bench/library.utf8.txt 3
bench/instructions_per_byte.sh build
