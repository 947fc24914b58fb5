#!/usr/bin/env bash
# The built-in style cat converts the prose corpus byte for byte as a run without a style does,
# with every ending option, -e and -k, in both encodings.
#   tests/cat_style_corpus.sh [BUILD [SIZE]]     defaults: build 4M
set -euo pipefail

build=${1:-build}
size=${2:-4M}
porope=$build/porope
work=$(mktemp -d "${TMPDIR:-/tmp}/porope-cat.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/../bench/make_prose.sh" "$work/prose.sjis" "$work/prose.utf8" "$size" \
  "$build/bench/prose" >/dev/null

checked=0
for encoding in sjis utf8; do
  flags=()
  [[ $encoding == utf8 ]] && flags=(-u)
  for ending in -nya -nyah -nyano -nyan -nyu -nyo -mya -myah "-e だワン"; do
    for form in "" -k; do
      read -r -a options <<<"${flags[*]} $ending $form"
      "$porope" "${options[@]}" <"$work/prose.$encoding" >"$work/plain"
      "$porope" -f cat "${options[@]}" <"$work/prose.$encoding" >"$work/cat"
      "$porope" "${options[@]}" -f cat <"$work/prose.$encoding" >"$work/cat_after"
      if ! cmp -s "$work/plain" "$work/cat" || ! cmp -s "$work/plain" "$work/cat_after"; then
        echo "cat_style_corpus: -f cat differs from no style with ${options[*]}" >&2
        exit 1
      fi
      checked=$((checked + 1))
    done
  done
done
echo "cat_style_corpus: -f cat is no style on $size of prose, $checked option sets"
