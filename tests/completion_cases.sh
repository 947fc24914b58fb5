# The cases that every shell's completion of porope must pass, and the files they complete.
# Sourced by the bash and fish tests (bash) and by the zsh test (zsh); each defines
# `candidates LINE`, which prints what completing the last word of LINE offers, one a line.

# A command line, then the candidates sorted and joined by spaces. A line that ends in a space
# completes an empty word.
completion_cases=(
    'porope |-e -ending -f -h -help -i -k -mya -myah -nya -nyah -nyan -nyano -nyo -nyu -o -s -sjis -style -u -utf8'
    'porope -e|-e -ending'
    'porope -e |'
    'porope -ending a|'
    'porope -e -ny|'
    'porope -e x -ny|-nya -nyah -nyan -nyano -nyo -nyu'
    'porope -ny|-nya -nyah -nyan -nyano -nyo -nyu'
    'porope -k -mya|-mya -myah'
    'porope -he|-help'
    'porope -s|-s -sjis -style'
    'porope -f|-f'
    'porope -f |-nyx a file.txt abc.sjis adir cat chat kansai ojousama samurai'
    'porope -f c|cat chat'
    'porope -style ka|kansai'
    'porope -f a|a file.txt abc.sjis adir'
    'porope -style x -ny|-nya -nyah -nyan -nyano -nyo -nyu'
    'porope -u|-u -utf8'
    'porope -x|'
    'porope -i a|a file.txt abc.sjis adir'
    'porope -o ab|abc.sjis'
    'porope -i |-nyx a file.txt abc.sjis adir'
    'porope -i x -o -ny|-nyx'
    'porope -o x -ny|-nya -nyah -nyan -nyano -nyo -nyu'
)

# Files in the current directory for the file name cases: a name with a space, a name that
# looks like an option, and a directory.
make_completion_fixture() {
    touch 'a file.txt' abc.sjis -- -nyx
    mkdir adir
}

check_completion_cases() {
    local failures=0 case line expected actual
    for case in "${completion_cases[@]}"; do
        line=${case%%\|*}
        expected=${case#*\|}
        actual=$(candidates "$line" | LC_ALL=C sort -u | paste -sd' ' -)
        if [[ $actual != "$expected" ]]; then
            echo "'$line': expected '$expected', got '$actual'"
            failures=$((failures + 1))
        fi
    done
    ((failures == 0))
}
