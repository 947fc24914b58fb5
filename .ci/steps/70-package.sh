# Install into a temporary prefix, lint the man page, build the Debian package and check its
# fields and files, run the unpacked program, rebuild elsewhere to check the package is
# reproducible, and build examples/embed against the installed tree.
set -euo pipefail

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample=examples/sample.sjis.txt
expected=examples/sample.expected.sjis.txt
arch=$(dpkg --print-architecture)

fail() {
    echo "70-package: $*" >&2
    exit 1
}

build_package() {  # source directory, build directory
    rm -rf "$2"
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DPOROPE_BUILD_TESTS=OFF \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >"$work/configure.log"
    cmake --build "$2" -j 4 >"$work/build.log"
    (cd "$2" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
}

echo "--- build and package in build-pkg"
build_package . build-pkg
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-pkg/CMakeCache.txt)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no project version in the cache"
build-pkg/porope -h | grep -aqF "[ver $version]" || fail "help screen lacks version $version"
stamp=$(LC_ALL=C date -u -d "@$SOURCE_DATE_EPOCH" '+%b %e %Y')
build-pkg/porope -h | grep -aqF "$stamp" || fail "help screen lacks build date $stamp"

echo "--- install into a temporary prefix"
prefix=$work/prefix
cmake --install build-pkg --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f | LC_ALL=C sort) >"$work/installed"
cat >"$work/installed.expected" <<LIST
./bin/porope
./include/porope/porope.hpp
./lib/cmake/porope/poropeConfig.cmake
./lib/cmake/porope/poropeConfigVersion.cmake
./lib/cmake/porope/poropeTargets-release.cmake
./lib/cmake/porope/poropeTargets.cmake
./lib/libporope.a
./share/bash-completion/completions/porope
./share/man/man1/porope.1
LIST
diff "$work/installed.expected" "$work/installed" || fail "installed files differ"
bash tests/completion_test.sh "$prefix/share/bash-completion/completions/porope"

echo "--- lint the man page"
page=$prefix/share/man/man1/porope.1
head -1 "$page" | grep -qF "\"porope $version\"" || fail "man page title lacks version $version"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENCODING EXAMPLES "SEE ALSO"; do
    grep -qx "\.SH $section" "$page" || fail "man page lacks section $section"
done
for option in i o k nya nyah nyano nyan nyu nyo mya myah h help; do
    grep -qE "^\.(B|BI|BR) .*\\\\-$option( |\$|\")" "$page" || fail "man page lacks option -$option"
done
groff -k -man -Tutf8 -ww -z "$page" 2>"$work/groff.log"
[[ ! -s $work/groff.log ]] || { cat "$work/groff.log"; fail "groff warns"; }
mandoc -T lint "$page" || fail "mandoc -T lint reports"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.log" >"$work/man.txt"
[[ ! -s $work/man.log ]] || { cat "$work/man.log"; fail "man -l warns"; }
grep -q 'iconv(1), nkf(1)' "$work/man.txt" || fail "rendered man page lacks SEE ALSO"

echo "--- check the package"
deb=build-pkg/porope_${version}_${arch}.deb
[[ -f $deb ]] || fail "no $deb"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == porope ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == utils ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Depends) =~ (^|, )libc6\ \(\>=\ [0-9.]+\) ]] || fail "Depends: $(field Depends)"
field Description >"$work/description"
[[ $(head -1 "$work/description") == "$(sed -n 's/^CMAKE_PROJECT_DESCRIPTION:STATIC=//p' build-pkg/CMakeCache.txt)" ]] ||
    fail "Description synopsis: $(head -1 "$work/description")"
(($(wc -l <"$work/description") > 2)) || fail "no long description"
awk 'length > 80 { bad = 1 } END { exit bad }' "$work/description" || fail "Description lines too long"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort >"$work/contents"
cat >"$work/contents.expected" <<LIST
./usr/bin/porope
./usr/share/bash-completion/completions/porope
./usr/share/man/man1/porope.1.gz
LIST
diff "$work/contents.expected" "$work/contents" || fail "package contents differ"

echo "--- run the unpacked program"
root=$work/root
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/porope" -i "$sample" >"$work/sample.out"
cmp "$expected" "$work/sample.out" || fail "unpacked porope -i $sample differs from $expected"
"$root/usr/bin/porope" <"$sample" | cmp "$expected" - || fail "unpacked porope on stdin differs"
file "$root/usr/bin/porope" | grep -q ', stripped' || fail "porope is not stripped"
gz=$root/usr/share/man/man1/porope.1.gz
file "$gz" | grep -q 'gzip compressed data, max compression' || fail "$(file "$gz")"
if file "$gz" | grep -qE 'was "|last modified'; then fail "man page gzip keeps a name or time"; fi
zcat "$gz" | cmp "$page" - || fail "packaged man page differs from the installed one"
cmp "$root/usr/share/bash-completion/completions/porope" completion/porope.bash ||
    fail "packaged completion differs"

echo "--- rebuild from a copy elsewhere: the same bytes"
copy=$work/source-copy
mkdir "$copy"
tar -cf - --exclude='./build*' --exclude=./.git . | tar -xf - -C "$copy"
build_package "$copy" "$copy/build-pkg"
cmp "$deb" "$copy/build-pkg/porope_${version}_${arch}.deb" || fail "the package is not reproducible"

echo "--- build examples/embed against the installed tree"
embed=build-pkg/embed
cmake -S examples/embed -B "$embed" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
grep -qxF "porope_DIR:PATH=$prefix/lib/cmake/porope" "$embed/CMakeCache.txt" ||
    fail "examples/embed did not find the installed package"
cmake --build "$embed" >/dev/null
"$embed/catify" <"$sample" >"$work/embed.out"
"$prefix/bin/porope" -nyan -k -i "$sample" | cmp - "$work/embed.out" ||
    fail "the library and the program convert differently"
status=0
head -c 20000 /dev/zero | tr '\0' a | "$embed/catify" >/dev/null 2>"$work/embed.err" || status=$?
((status == 1)) && [[ -s $work/embed.err ]] || fail "an overlong segment is not reported"
echo "package $deb checked"
