# fish completion for porope: the option words, file names after -i and -o, the built-in styles
# and file names after -f and -style, and nothing after -e and -ending, which take a text of the
# user's own.
# The words are offered as arguments, so that an empty word lists them too, and the word after
# -i or -o is a file name even when it starts with a hyphen.

function __porope_wants_file --description 'Whether the word being completed follows -i or -o'
    set -l before (commandline -opc)
    contains -- $before[-1] -i -o
end

function __porope_wants_style --description 'Whether the word being completed follows -f or -style'
    set -l before (commandline -opc)
    contains -- $before[-1] -f -style
end

function __porope_wants_text --description 'Whether the word being completed follows -e or -ending'
    set -l before (commandline -opc)
    contains -- $before[-1] -e -ending
end

function __porope_wants_option --description 'Whether the word being completed is an option'
    not __porope_wants_file; and not __porope_wants_style; and not __porope_wants_text
end

complete -c porope -f
complete -c porope -n __porope_wants_file -F
complete -c porope -n __porope_wants_style -F
complete -c porope -n __porope_wants_style -a cat -d 'Built-in style 猫: the built-in table'
complete -c porope -n __porope_wants_style -a chat -d 'Built-in style チャット: sentences end at line ends too'
complete -c porope -n __porope_wants_style -a kansai -d 'Built-in style 関西弁'
complete -c porope -n __porope_wants_style -a ojousama -d 'Built-in style お嬢様'
complete -c porope -n __porope_wants_style -a samurai -d 'Built-in style 侍'
complete -c porope -n __porope_wants_option -a -i -d 'Read FILE instead of standard input'
complete -c porope -n __porope_wants_option -a -o -d 'Write FILE instead of standard output'
complete -c porope -n __porope_wants_option -a -k -d 'Write the ending in katakana'
complete -c porope -n __porope_wants_option -a -s -d 'Read and write Shift_JIS (the default)'
complete -c porope -n __porope_wants_option -a -sjis -d 'Read and write Shift_JIS (the default)'
complete -c porope -n __porope_wants_option -a -u -d 'Read and write UTF-8'
complete -c porope -n __porope_wants_option -a -utf8 -d 'Read and write UTF-8'
complete -c porope -n __porope_wants_option -a -nya -d 'Ending にゃ (the default)'
complete -c porope -n __porope_wants_option -a -nyah -d 'Ending にゃ～'
complete -c porope -n __porope_wants_option -a -nyano -d 'Ending にゃの'
complete -c porope -n __porope_wants_option -a -nyan -d 'Ending にゃん'
complete -c porope -n __porope_wants_option -a -nyu -d 'Ending にゅ'
complete -c porope -n __porope_wants_option -a -nyo -d 'Ending にょ'
complete -c porope -n __porope_wants_option -a -mya -d 'Ending みゃ'
complete -c porope -n __porope_wants_option -a -myah -d 'Ending みゃ～'
complete -c porope -n __porope_wants_option -a -e -d 'Ending TEXT, your own'
complete -c porope -n __porope_wants_option -a -ending -d 'Ending TEXT, your own'
complete -c porope -n __porope_wants_option -a -f -d 'Style STYLE: built in, or a file'
complete -c porope -n __porope_wants_option -a -style -d 'Style STYLE: built in, or a file'
complete -c porope -n __porope_wants_option -a -h -d 'Show the help screen'
complete -c porope -n __porope_wants_option -a -help -d 'Show the help screen'
