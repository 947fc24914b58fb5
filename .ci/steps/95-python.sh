# The Python package, installed as the README shows for a machine without a package index: a
# virtual environment of Debian's Python with its packages, pip install --no-build-isolation.
# The tests then run on the installed package against the command, pip wheel makes a wheel, and
# the benchmark against the library runs briefly (timings printed, never judged).
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
venv=$work/venv

# The command the tests compare with and the library's side of the benchmark, which earlier
# steps have built; alone, this step builds them.
[[ -f build/CMakeCache.txt ]] || cmake --preset default
cmake --build --preset default --target porope library_convert_time

/usr/bin/python3 -m venv --system-site-packages "$venv"
export POROPE_CMAKE_ARGS=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
"$venv/bin/pip" install --no-index --no-build-isolation .

installed=$("$venv/bin/python" -c 'import porope; print(porope.__file__)')
[[ $installed == "$venv"/* ]] || { echo "95-python: porope imported from $installed" >&2; exit 1; }
POROPE_COMMAND=$PWD/build/porope "$venv/bin/python" -m pytest -q -p no:cacheprovider python/tests

"$venv/bin/pip" wheel --no-index --no-build-isolation --no-deps -w "$work/wheels" .
wheel=("$work"/wheels/porope-*.whl)
"$venv/bin/python" -m zipfile -l "${wheel[0]}" | grep -q 'porope/_porope\..*\.so' ||
  { echo "95-python: the wheel holds no extension module" >&2; exit 1; }

bench/python_vs_library.sh build "$venv/bin/python" 4M 1

# porope.dask on a LocalCluster was tested above with the package; its benchmark runs once on a
# tiny corpus, to show that it runs (its figures mean nothing at this size).
bench/dask_bench.sh build "$venv/bin/python" 16M 8 2 1
