# Install into a temporary prefix and test the shell completions there, lint the man page,
# build the two Debian packages and check their fields, files and documents, run lintian on
# them, run the unpacked program, rebuild elsewhere to check that both packages are
# reproducible, and build examples/embed against the installed tree with CMake and with
# pkg-config.
set -euo pipefail

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample=examples/sample.sjis.txt
expected=examples/sample.expected.sjis.txt
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# The example styles, as the tree has them, and the format's man page.
styles=$(for style in styles/*.style; do echo "./share/doc/porope/examples/${style#styles/}"; done)
style_page=./share/man/man5/porope-style.5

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
./lib/$multiarch/cmake/porope/poropeConfig.cmake
./lib/$multiarch/cmake/porope/poropeConfigVersion.cmake
./lib/$multiarch/cmake/porope/poropeTargets-release.cmake
./lib/$multiarch/cmake/porope/poropeTargets.cmake
./lib/$multiarch/libporope.a
./lib/$multiarch/pkgconfig/porope.pc
./share/bash-completion/completions/porope
./share/fish/vendor_completions.d/porope.fish
./share/man/man1/porope.1
./share/zsh/vendor-completions/_porope
$styles
$style_page
LIST
sed -i '/^$/d' "$work/installed.expected"
LC_ALL=C sort -o "$work/installed.expected" "$work/installed.expected"
diff "$work/installed.expected" "$work/installed" || fail "installed files differ"
bash tests/completion_test.sh "$prefix/share/bash-completion/completions/porope"
timeout 120 zsh -f tests/zsh_completion_test.zsh "$prefix/share/zsh/vendor-completions/_porope"
bash tests/fish_completion_test.sh "$(command -v fish)" "$prefix/share/fish/vendor_completions.d/porope.fish"

echo "--- lint the man page"
page=$prefix/share/man/man1/porope.1
head -1 "$page" | grep -qF "\"porope $version\"" || fail "man page title lacks version $version"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "STYLE FILES" "EXIT STATUS" ENCODING EXAMPLES "SEE ALSO"; do
    grep -qx "\.SH $section" "$page" || fail "man page lacks section $section"
done
for option in i o k u utf8 s sjis nya nyah nyano nyan nyu nyo mya myah e ending f style h help; do
    grep -qE "^\.(B|BI|BR) .*\\\\-$option( |\$|\")" "$page" || fail "man page lacks option -$option"
done
groff -k -man -Tutf8 -ww -z "$page" 2>"$work/groff.log"
[[ ! -s $work/groff.log ]] || { cat "$work/groff.log"; fail "groff warns"; }
mandoc -T lint "$page" || fail "mandoc -T lint reports"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.log" >"$work/man.txt"
[[ ! -s $work/man.log ]] || { cat "$work/man.log"; fail "man -l warns"; }
grep -q 'porope-style(5), iconv(1), nkf(1)' "$work/man.txt" || fail "rendered man page lacks SEE ALSO"
if [[ -n $style_page ]]; then  # the format's page, which lists every style that comes with porope
    format_page=$prefix/${style_page#./}
    for style in styles/*.style; do
        id=$(basename "$style" .style)
        grep -qx "\.B $id" "$format_page" || fail "porope-style(5) does not list the style $id"
    done
    groff -k -man -Tutf8 -ww -z "$format_page" 2>"$work/groff.log"
    [[ ! -s $work/groff.log ]] || { cat "$work/groff.log"; fail "groff warns on porope-style(5)"; }
    mandoc -T lint "$format_page" || fail "mandoc -T lint reports on porope-style(5)"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$format_page" 2>"$work/man.log" >"$work/man.txt"
    [[ ! -s $work/man.log ]] || { cat "$work/man.log"; fail "man -l warns on porope-style(5)"; }
fi

field() { dpkg-deb -f "$deb" "$1"; }  # of the package $deb

# The fields, files and documents that every package of porope has; the caller checks the rest.
check_package() {  # package name, section, its files but the two in /usr/share/doc
    local deb=build-pkg/${1}_${version}_${arch}.deb
    [[ -f $deb ]] || fail "no $deb"
    [[ $(field Package) == "$1" ]] || fail "Package: $(field Package)"
    [[ $(field Version) == "$version" ]] || fail "$1 Version: $(field Version)"
    [[ $(field Architecture) == "$arch" ]] || fail "$1 Architecture: $(field Architecture)"
    [[ $(field Section) == "$2" ]] || fail "$1 Section: $(field Section)"
    [[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "$1 Maintainer: $(field Maintainer)"
    field Description >"$work/description"
    (($(wc -l <"$work/description") > 2)) || fail "$1 has no long description"
    awk 'length > 80 { bad = 1 } END { exit bad }' "$work/description" || fail "$1 Description lines too long"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort >"$work/contents"
    diff <(printf '%s\n' "$3" "./usr/share/doc/$1/changelog.gz" "./usr/share/doc/$1/copyright" |
        LC_ALL=C sort) "$work/contents" || fail "$1 contents differ"

    local root=$work/root-$1 docs=$work/root-$1/usr/share/doc/$1
    dpkg-deb -x "$deb" "$root"
    head -1 "$docs/copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$1 copyright is not machine-readable"
    grep -qxF 'License: Expat' "$docs/copyright" || fail "$1 copyright names no licence"
    file "$docs/changelog.gz" | grep -q 'gzip compressed data, max compression' || fail "$(file "$docs/changelog.gz")"
    if file "$docs/changelog.gz" | grep -qE 'was "|last modified'; then fail "$1 changelog gzip keeps a name or time"; fi
    zcat "$docs/changelog.gz" >"$work/changelog"
    [[ $(dpkg-parsechangelog -l "$work/changelog" -S Source) == porope ]] || fail "$1 changelog source"
    [[ $(dpkg-parsechangelog -l "$work/changelog" -S Version) == "$version" ]] || fail "$1 changelog version"
    [[ $(dpkg-parsechangelog -l "$work/changelog" -S Date) == "$(LC_ALL=C date -R -u -d "@$SOURCE_DATE_EPOCH")" ]] ||
        fail "$1 changelog date: $(dpkg-parsechangelog -l "$work/changelog" -S Date)"

    echo "lintian $deb:"
    local status=0
    lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
    grep -v 'running with root privileges' "$work/lintian.log" || true
    ((status == 0)) || fail "lintian reports an error or a warning on $1"
}

echo "--- check the packages"
check_package porope utils "$(printf '%s\n' ./usr/bin/porope \
    ./usr/share/bash-completion/completions/porope ./usr/share/fish/vendor_completions.d/porope.fish \
    ./usr/share/man/man1/porope.1.gz ./usr/share/zsh/vendor-completions/_porope \
    ${styles//.\/share/.\/usr\/share} ${style_page:+./usr${style_page#.}.gz})"
deb=build-pkg/porope_${version}_${arch}.deb
[[ $(dpkg-deb -f "$deb" Depends) =~ (^|, )libc6\ \(\>=\ [0-9.]+\) ]] || fail "Depends: $(dpkg-deb -f "$deb" Depends)"
[[ $(dpkg-deb -f "$deb" Description | head -1) == "$(sed -n 's/^CMAKE_PROJECT_DESCRIPTION:STATIC=//p' build-pkg/CMakeCache.txt)" ]] ||
    fail "Description synopsis: $(dpkg-deb -f "$deb" Description | head -1)"

check_package libporope-dev libdevel "./usr/include/porope/porope.hpp
./usr/lib/$multiarch/cmake/porope/poropeConfig.cmake
./usr/lib/$multiarch/cmake/porope/poropeConfigVersion.cmake
./usr/lib/$multiarch/cmake/porope/poropeTargets-release.cmake
./usr/lib/$multiarch/cmake/porope/poropeTargets.cmake
./usr/lib/$multiarch/libporope.a
./usr/lib/$multiarch/pkgconfig/porope.pc"
dev_deb=build-pkg/libporope-dev_${version}_${arch}.deb
[[ $(dpkg-deb -f "$dev_deb" Source) == porope ]] || fail "libporope-dev Source: $(dpkg-deb -f "$dev_deb" Source)"
dev_root=$work/root-libporope-dev
pc_variable() { PKG_CONFIG_LIBDIR=$dev_root/usr/lib/$multiarch/pkgconfig pkg-config --variable="$1" porope; }
[[ $(pc_variable prefix) == /usr && $(pc_variable libdir) == /usr/lib/$multiarch ]] ||
    fail "packaged porope.pc: prefix $(pc_variable prefix), libdir $(pc_variable libdir)"
for file in porope.hpp libporope.a poropeTargets.cmake; do
    cmp <(find "$prefix" -name "$file" -exec cat {} +) <(find "$dev_root" -name "$file" -exec cat {} +) ||
        fail "packaged $file differs from the installed one"
done

echo "--- run the unpacked program"
root=$work/root-porope
"$root/usr/bin/porope" -i "$sample" >"$work/sample.out"
cmp "$expected" "$work/sample.out" || fail "unpacked porope -i $sample differs from $expected"
"$root/usr/bin/porope" <"$sample" | cmp "$expected" - || fail "unpacked porope on stdin differs"
file "$root/usr/bin/porope" | grep -q ', stripped' || fail "porope is not stripped"
gz=$root/usr/share/man/man1/porope.1.gz
file "$gz" | grep -q 'gzip compressed data, max compression' || fail "$(file "$gz")"
if file "$gz" | grep -qE 'was "|last modified'; then fail "man page gzip keeps a name or time"; fi
zcat "$gz" | cmp "$page" - || fail "packaged man page differs from the installed one"
zcat "$root/usr${style_page#.}.gz" | cmp "$format_page" - ||
    fail "packaged porope-style(5) differs from the installed one"
for completion in bash-completion/completions/porope zsh/vendor-completions/_porope \
    fish/vendor_completions.d/porope.fish; do
    cmp "$root/usr/share/$completion" "$prefix/share/$completion" || fail "packaged $completion differs"
done

echo "--- rebuild from a copy elsewhere: the same bytes"
copy=$work/source-copy
mkdir "$copy"
tar -cf - --exclude='./build*' --exclude=./.git . | tar -xf - -C "$copy"
build_package "$copy" "$copy/build-pkg"
for package in porope libporope-dev; do
    cmp "build-pkg/${package}_${version}_${arch}.deb" "$copy/build-pkg/${package}_${version}_${arch}.deb" ||
        fail "the package $package is not reproducible"
done

echo "--- build examples/embed against the installed tree"
embed=build-pkg/embed
cmake -S examples/embed -B "$embed" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
grep -qxF "porope_DIR:PATH=$prefix/lib/$multiarch/cmake/porope" "$embed/CMakeCache.txt" ||
    fail "examples/embed did not find the installed package"
cmake --build "$embed" >/dev/null
export PKG_CONFIG_PATH=$prefix/lib/$multiarch/pkgconfig
# The flags are split into words on purpose.
g++ -std=c++17 examples/embed/catify.cpp $(pkg-config --cflags --libs porope) -o "$work/catify-pc"
iconv -f CP932 -t UTF-8 "$sample" >"$work/sample.utf8"
for catify in "$embed/catify" "$work/catify-pc"; do
    "$catify" <"$sample" >"$work/embed.out"
    "$prefix/bin/porope" -nyan -k -i "$sample" | cmp - "$work/embed.out" ||
        fail "$catify and the program convert differently"
    "$catify" -u <"$work/sample.utf8" >"$work/embed.out"
    "$prefix/bin/porope" -u -nyan -k -i "$work/sample.utf8" | cmp - "$work/embed.out" ||
        fail "$catify -u and the program convert UTF-8 differently"
    status=0
    head -c 20000 /dev/zero | tr '\0' a | "$catify" >/dev/null 2>"$work/embed.err" || status=$?
    ((status == 1)) && [[ -s $work/embed.err ]] || fail "$catify does not report an overlong segment"
done
echo "packages $deb and $dev_deb checked"
