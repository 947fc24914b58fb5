# The bash completion offers the option words, and file names after -i and -o.
# Usage: completion_test.sh COMPLETION_FILE
set -euo pipefail
source "$1"
complete -p porope | grep -q -- '-F _porope porope'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch 'a file.txt' abc.sjis -- -nyx
mkdir adir

# Completes the last word of a command line and prints the candidates sorted, one a line.
candidates() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _porope
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

failures=0
expect() {
    local line=$1 expected=$2 actual
    read -r -a words <<<"$line"
    [[ $line == *' ' ]] && words+=('')
    actual=$(candidates "${words[@]}" | paste -sd' ')
    if [[ $actual != "$expected" ]]; then
        echo "'$line': expected '$expected', got '$actual'"
        failures=$((failures + 1))
    fi
}

expect 'porope ' '-h -help -i -k -mya -myah -nya -nyah -nyan -nyano -nyo -nyu -o'
expect 'porope -ny' '-nya -nyah -nyan -nyano -nyo -nyu'
expect 'porope -k -mya' '-mya -myah'
expect 'porope -he' '-help'
expect 'porope -x' ''
expect 'porope -i a' 'a file.txt abc.sjis adir'
expect 'porope -o ab' 'abc.sjis'
expect 'porope -i ' '-nyx a file.txt abc.sjis adir'
expect 'porope -i x -o -ny' '-nyx'
expect 'porope -o x -ny' '-nya -nyah -nyan -nyano -nyo -nyu'
((failures == 0))
