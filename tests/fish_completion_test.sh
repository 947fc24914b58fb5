# The fish completion offers the option words, and file names after -i and -o.
# Usage: fish_completion_test.sh FISH COMPLETION_FILE
set -euo pipefail
fish=$1
source "$(dirname "$0")/completion_cases.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
completion=$(realpath "$2")
cd "$work"
make_completion_fixture

# Without a configuration fish loads no completion by itself. It prints each candidate with
# its description after a tab, and a directory with a slash.
candidates() {
    "$fish" --no-config -c 'source $argv[1]; complete -C $argv[2]' "$completion" "$1" |
        cut -f1 | sed 's|/$||'
}

check_completion_cases
