#!/usr/bin/env bash
# Real Japanese prose for the benchmarks, in Shift_JIS and in UTF-8, from Debian's Japanese
# documentation: the man pages of manpages-ja (roff requests and escapes stripped), the HTML of
# maint-guide-ja (tags stripped) and the plain-text edition of debian-reference-ja.
#   bench/make_prose.sh OUT_SJIS OUT_UTF8 SIZE [CACHE_DIR]
# The lines that hold Japanese characters are kept, converted with iconv -c to code page 932,
# without bytes 00, 0d and 1a: that is the base text, about 7 MB. OUT_SJIS gets it repeated to
# SIZE bytes (K, M or G: powers of 1024), cut back to the last line feed, so a SIZE below the
# base's takes its beginning; OUT_UTF8 gets the same lines converted back to UTF-8. The base is
# kept in CACHE_DIR (default build/bench/prose) and made again when the packages or this script
# change. Missing packages are installed with apt-get when the script runs as root; otherwise it
# names them and stops.
set -euo pipefail

if (($# < 3 || $# > 4)); then
  echo "usage: bench/make_prose.sh OUT_SJIS OUT_UTF8 SIZE [CACHE_DIR]" >&2
  exit 2
fi
out_sjis=$1
out_utf8=$2
size_text=$3
cache=${4:-build/bench/prose}
packages=(manpages-ja maint-guide-ja debian-reference-ja)

parse_size() {
  local number=${1%[KMG]} shift_by=0
  [[ $number =~ ^[0-9]+$ ]] || { echo "make_prose.sh: bad size $1" >&2; exit 2; }
  case $1 in *K) shift_by=10 ;; *M) shift_by=20 ;; *G) shift_by=30 ;; esac
  echo $((number << shift_by))
}
size=$(parse_size "$size_text")

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

install_missing() {
  local missing=() package
  for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
  ((${#missing[@]})) || return 0
  if ((EUID != 0)); then
    echo "make_prose.sh: needs the Debian packages ${missing[*]}: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Roff to plain text: comments, macro definitions and requests (lowercase names) go, macros keep
# their arguments, escapes go or become the character they stand for.
read -r -d '' strip_roff <<'PERL' || true
my %named = (em => '-', en => '-', hy => '-', mi => '-', bu => '*', lq => '"', rq => '"',
             dq => '"', aq => "'", oq => "'", cq => "'", ga => '`', ha => '^', ti => '~',
             rs => '\\', ba => '|', br => '|', pl => '+', eq => '=', ul => '_', sl => '/',
             co => '(C)', rg => '(R)', tm => '(TM)', la => '<', ra => '>', mu => 'x');
my %plain = ('-' => '-', '.' => '.', "'" => "'", '`' => '`', ' ' => ' ', '~' => ' ',
             '0' => ' ', 't' => "\t", 'e' => '\\', '\\' => '\\');
my $skipping = 0;
while (<>) {
    if ($skipping) { $skipping = 0 if /^\.\.\s*$/; next; }
    if (/^[.']\s*(?:de1?|am|ig)\b/) { $skipping = 1; next; }
    next if /^[.']\s*\\"/;
    if (s/^[.']\s*([A-Za-z]*)\s*//) {
        next if $1 !~ /^[A-Z]/ || $1 =~ /^(?:TH|Dd|Dt|Os)$/;
        tr/"//d;
    }
    s{\\(?:([\\e])
          | [fFgkmMnYV*](?:\[[^\]]*\]|\(..|[+-]?.)
          | s(?:[+-]?\d+|[+-]?\(\d\d|\[[^\]]*\])
          | \((..)
          | \[([^\]]*)\]
          | [hvwDlLoXZbNSxRA]'[^']*'
          | \$[\d*@]
          | "(.*)
          | ([-.'`~ 0t])
          | .)}{
        defined $1 ? '\\' : defined $2 ? ($named{$2} // '') : defined $3 ? ($named{$3} // '')
        : defined $4 ? '' : defined $5 ? $plain{$5} : ''
    }gex;
    print;
}
PERL

# HTML to plain text: the head, comments and tags go, entities become their characters.
read -r -d '' strip_html <<'PERL' || true
local $/;
$_ = <>;
s{<head\b.*?</head>}{}gis;
s{<!--.*?-->}{}gs;
s{<[^>]*>}{}gs;
s{&lt;}{<}g; s{&gt;}{>}g; s{&quot;}{"}g; s{&apos;}{'}g; s{&nbsp;}{ }g;
s{&#(\d+);}{chr($1)}ge; s{&#x([0-9a-fA-F]+);}{chr(hex $1)}ge;
s{&amp;}{&}g;
print;
PERL

# Every source in UTF-8, one after the other.
documentation_text() {
  local file
  find /usr/share/man/ja -type f -name '*.gz' | LC_ALL=C sort | while read -r file; do
    zcat "$file"
  done | perl -e "$strip_roff"
  find /usr/share/doc/maint-guide-ja/html -name '*.html' | LC_ALL=C sort | while read -r file; do
    perl -CSD -e "$strip_html" "$file"
  done
  zcat /usr/share/debian-reference/debian-reference.ja.txt.gz
}

# Bytes, segments (a byte 81 and one of the marks' second bytes, searched left to right as the
# filter does), bytes per segment and the share of bytes 81 of a Shift_JIS file.
statistics() {
  LC_ALL=C perl -e '
    local $/; $_ = <STDIN>;
    my $bytes = length; my $marks = () = /\x81[\x42\x48\x49\x63\x76]/g; my $leads = tr/\x81//;
    printf "%d bytes, %d lines, %d segments, %.1f bytes per segment, %.2f %% bytes 81\n",
      $bytes, tr/\n//, $marks, $bytes / ($marks || 1), 100 * $leads / ($bytes || 1);' <"$1"
}

build_base() {
  documentation_text | perl -CSD -ne 'print if /[\p{Hiragana}\p{Katakana}\p{Han}]/' >"$work/utf8"
  # iconv -c leaves out what code page 932 lacks; some versions then exit with status 1.
  iconv -c -f UTF-8 -t CP932 "$work/utf8" >"$work/cp932" || (($? == 1))
  LC_ALL=C tr -d '\000\015\032' <"$work/cp932" >"$work/sjis"
  iconv -f CP932 -t UTF-8 "$work/sjis" >"$work/utf8"
  mkdir -p "$cache"
  mv "$work/sjis" "$cache/base.sjis"
  mv "$work/utf8" "$cache/base.utf8"
  statistics "$cache/base.sjis" >"$cache/base.statistics"
}

install_missing
stamp=$(dpkg-query -W -f='${Package} ${Version}\n' "${packages[@]}"; sha256sum <"$0")
if [[ ! -f $cache/base.stamp || $(<"$cache/base.stamp") != "$stamp" ]]; then
  echo "making the prose base in $cache"
  rm -f "$cache/base.stamp"
  work=$(mktemp -d "${TMPDIR:-/tmp}/porope-prose.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  build_base
  printf '%s\n' "$stamp" >"$cache/base.stamp"
fi
echo "prose base: $(<"$cache/base.statistics")"

base_size=$(stat -c %s "$cache/base.sjis")
copies=$((size / base_size))
# The lines of the base that fit in what is left after the whole copies.
rest_lines=$(head -c $((size % base_size)) "$cache/base.sjis" | LC_ALL=C tr -cd '\n' | wc -c)
repeat_base() {
  local copy
  for ((copy = 0; copy < copies; copy++)); do cat "$1"; done
  head -n "$rest_lines" "$1"
}
repeat_base "$cache/base.sjis" >"$out_sjis"
repeat_base "$cache/base.utf8" >"$out_utf8"
echo "prose: $(stat -c %s "$out_sjis") bytes in Shift_JIS, $(stat -c %s "$out_utf8") in UTF-8"
