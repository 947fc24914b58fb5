# Static analysis of the program's sources with clang-tidy (.clang-tidy) and cppcheck, and a
# check that every C++ file of the tree is formatted with the committed .clang-format.
set -euo pipefail
# The Python extension is configured too, with Debian's Python, so that its sources are linted.
cmake -S . -B build-lint -DCMAKE_CXX_COMPILER=clang++ -DPOROPE_BUILD_TESTS=OFF -DPOROPE_PYTHON=ON \
  -DPYTHON_EXECUTABLE=/usr/bin/python3 >/dev/null
# The Windows-only sources need the Windows headers, and the NEON and SIMD128 kernels those of
# their processors; the mingw, aarch64 and wasm builds compile them with warnings as errors.
mapfile -t sources < <(git ls-files 'src/*.cpp' 'python/src/*.cpp' |
  grep -Ev '(_windows|_neon|_simd128)\.cpp$')
mapfile -t cxx_files < <(git ls-files '*.cpp' '*.hpp')

echo "--- clang-tidy"
clang-tidy -p build-lint --quiet "${sources[@]}" 2>/dev/null
# The WebAssembly binding is built only by Emscripten; it includes nothing but the public header.
clang-tidy --quiet js/binding/wasm_binding.cpp js/binding/edits_binding.cpp js/binding/style_binding.cpp -- -std=c++20 \
  -Iinclude 2>/dev/null
echo "--- cppcheck"
cppcheck --std=c++20 --language=c++ --enable=warning,style,performance,portability \
  --suppressions-list=.cppcheck-suppressions --inline-suppr --error-exitcode=1 --quiet \
  -I src src/
echo "--- clang-format"
clang-format --dry-run --Werror "${cxx_files[@]}"
echo "clean"
