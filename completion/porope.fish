# fish completion for porope: the option words, and file names after -i and -o.
# The words are offered as arguments, so that an empty word lists them too, and the word after
# -i or -o is a file name even when it starts with a hyphen.

function __porope_wants_file --description 'Whether the word being completed follows -i or -o'
    set -l before (commandline -opc)
    contains -- $before[-1] -i -o
end

complete -c porope -f
complete -c porope -n __porope_wants_file -F
complete -c porope -n 'not __porope_wants_file' -a -i -d 'Read FILE instead of standard input'
complete -c porope -n 'not __porope_wants_file' -a -o -d 'Write FILE instead of standard output'
complete -c porope -n 'not __porope_wants_file' -a -k -d 'Write the ending in katakana'
complete -c porope -n 'not __porope_wants_file' -a -s -d 'Read and write Shift_JIS (the default)'
complete -c porope -n 'not __porope_wants_file' -a -sjis -d 'Read and write Shift_JIS (the default)'
complete -c porope -n 'not __porope_wants_file' -a -u -d 'Read and write UTF-8'
complete -c porope -n 'not __porope_wants_file' -a -utf8 -d 'Read and write UTF-8'
complete -c porope -n 'not __porope_wants_file' -a -nya -d 'Ending にゃ (the default)'
complete -c porope -n 'not __porope_wants_file' -a -nyah -d 'Ending にゃ～'
complete -c porope -n 'not __porope_wants_file' -a -nyano -d 'Ending にゃの'
complete -c porope -n 'not __porope_wants_file' -a -nyan -d 'Ending にゃん'
complete -c porope -n 'not __porope_wants_file' -a -nyu -d 'Ending にゅ'
complete -c porope -n 'not __porope_wants_file' -a -nyo -d 'Ending にょ'
complete -c porope -n 'not __porope_wants_file' -a -mya -d 'Ending みゃ'
complete -c porope -n 'not __porope_wants_file' -a -myah -d 'Ending みゃ～'
complete -c porope -n 'not __porope_wants_file' -a -h -d 'Show the help screen'
complete -c porope -n 'not __porope_wants_file' -a -help -d 'Show the help screen'
