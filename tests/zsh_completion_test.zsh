# The zsh completion offers the option words, and file names after -i and -o.
# Usage: zsh -f zsh_completion_test.zsh COMPLETION_FILE
# Completion runs only in the line editor, so each case types its line and a tab into an
# interactive zsh on a pseudo-terminal, where a compadd wrapper writes down every match offered.
emulate -L zsh
setopt err_exit pipe_fail
zmodload zsh/zpty
source ${0:h}/completion_cases.sh

work=$(mktemp -d)
trap 'rm -rf $work' EXIT
mkdir $work/functions $work/files
cp $1 $work/functions/_porope
cd $work/files
make_completion_fixture

# The setup of the shell that completes. Calls that only collect matches (-O, -A, -D) are passed
# on as they are; file names come quoted (-Q), and option words hold nothing to unquote. The prompt, set last, shows when the line editor reads keys: typed earlier,
# the line would still be the terminal's, whose kill character (^U) erases it.
setup=(
    "bindkey -e; unsetopt auto_list; setopt no_beep"
    "fpath=($work/functions \$fpath); autoload -Uz compinit; compinit -u -D"
    "compadd() {
        if (( \${@[(I)-[OAD]*]} )); then builtin compadd \"\$@\"; return; fi
        local -a matches
        builtin compadd -O matches \"\$@\"
        (( \${#matches} == 0 )) || print -rl -- \${(Q)matches} >>$work/matches
        builtin compadd \"\$@\"
    }"
    "PS1='completion-%(?.ready.failed)> '"
)

# The echo of a typed line shows prompt escapes and arithmetic unexpanded, so only the shell's
# own output matches the patterns read for.
candidates() {
    : >$work/matches
    zpty completing zsh -f -i
    zpty -w completing ${(F)setup}
    zpty -r completing reply '*completion-ready> *'
    zpty -w -n completing "$1"$'\t'
    zpty -w completing $'\C-u''print -r -- completion-$((6 * 7))-done'
    zpty -r completing reply '*completion-42-done*'
    zpty -d completing
    cat $work/matches
}

check_completion_cases
