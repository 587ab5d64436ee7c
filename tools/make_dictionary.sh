#!/usr/bin/env bash
# Builds the shipped word lists from Debian's scowl package alone:
#   dictionary.dat          American spellings with their common variants
#   dictionary-british.dic  British spellings with their common variants
# Usage: tools/make_dictionary.sh [OUTPUT_FOLDER] [SCOWL_FOLDER]
# (defaults: resources/ beside this script, /usr/share/dict/scowl). The output is
# deterministic: the same package gives the same bytes.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources}
scowl=${2:-/usr/share/dict/scowl}

# Sizes 10 to 80: past 80 the lists are mostly rare and archaic forms no game knows.
sizes=(10 20 35 40 50 55 60 70 80)
# Real words without a vowel (y counts as one); every other such entry is a letter plural or
# a unit symbol (cs, kb, mb).
interjections='^(hmm|shh|tsk|brr|cwm|nth)$'

if [ ! -r "$scowl/english-words.10" ]; then
  echo "make_dictionary.sh: no scowl word lists in $scowl (install the Debian package scowl)" >&2
  exit 1
fi

# Only the "words" category: abbreviations, contractions, proper names, upper-case words,
# jargon and Roman numerals are categories of their own and stay out.
make_list() {
  local target=$1; shift
  local files=()
  for category in english "$@"; do
    for size in "${sizes[@]}"; do
      [ -r "$scowl/$category-words.$size" ] && files+=("$scowl/$category-words.$size")
    done
  done
  # a-z only, 2 to 15 letters; no q without its u (the game's only q tile is "Qu"); a vowel
  # or an allowed interjection.
  cat "${files[@]}" \
    | grep -E '^[a-z]{2,15}$' \
    | grep -Ev 'q([^u]|$)' \
    | grep -E "[aeiouy]|$interjections" \
    | sort -u > "$target.tmp"
  mv "$target.tmp" "$target"
}

mkdir -p "$out"
make_list "$out/dictionary.dat" american variant_1
make_list "$out/dictionary-british.dic" british british_variant_1
