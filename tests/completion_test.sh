# The bash completion offers the option words, and file names after -i and -o.
# Usage: completion_test.sh COMPLETION_FILE
set -euo pipefail
source "$1"
source "$(dirname "$0")/completion_cases.sh"
complete -p porope | grep -q -- '-F _porope porope'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
make_completion_fixture

candidates() {
    local -a words
    read -r -a words <<<"$1"
    [[ $1 == *' ' ]] && words+=('')
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMPREPLY=()
    _porope
    ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}"
}

check_completion_cases
