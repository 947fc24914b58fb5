# Every shell's completion offers after -f exactly the styles that come with porope, the files
# styles/*.style of the tree.
set -euo pipefail
styles_dir=$1
completion_dir=$2

expected=$(for style in "$styles_dir"/*.style; do basename "$style" .style; done | LC_ALL=C sort | paste -sd' ' -)
failures=0
check() {  # the file, the ids it offers
    local actual
    actual=$(printf '%s\n' $2 | LC_ALL=C sort | paste -sd' ' -)
    if [[ $actual != "$expected" ]]; then
        echo "$1 offers '$actual' after -f, the tree has '$expected'"
        failures=$((failures + 1))
    fi
}
check porope.bash "$(sed -n "s/.*compgen -W '\([^']*\)'.*/\1/p" "$completion_dir/porope.bash")"
check _porope "$(sed -n "s/.*built-in style:(\([^)]*\)).*/\1/p" "$completion_dir/_porope")"
check porope.fish "$(sed -n 's/^complete -c porope -n __porope_wants_style -a \([^ ]*\) .*/\1/p' "$completion_dir/porope.fish")"
((failures == 0))
