# bash completion for porope: the option words, file names after -i and -o, the built-in styles
# and file names after -f and -style, and nothing after -e and -ending, which take a text of the
# user's own.

_porope() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    case $prev in
        -i | -o)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        -f | -style)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -W 'cat chat kansai ojousama samurai' -- "$cur"
                compgen -f -- "$cur")
            return
            ;;
        -e | -ending)
            COMPREPLY=()
            return
            ;;
    esac
    local words='-i -o -k -s -sjis -u -utf8 -nya -nyah -nyano -nyan -nyu -nyo -mya -myah -e -ending -f -style -h -help'
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -F _porope porope
