#!/usr/bin/env bash
# Runs the word-list script into a fresh folder and compares its output with the shipped files
# byte for byte. Exit 77 (skipped) where the scowl package is not installed.
# Usage: check_word_lists.sh MAKE_SCRIPT RESOURCES_FOLDER WORK_FOLDER
set -euo pipefail
script=$1 resources=$2 work=$3
if [ ! -r /usr/share/dict/scowl/english-words.10 ]; then
  echo "skipped: the Debian package scowl is not installed (tools/install-deps.sh test installs it)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
bash "$script" "$work"
status=0
for list in dictionary.dat dictionary-british.dic; do
  if cmp "$work/$list" "$resources/$list"; then
    echo "$list: identical ($(wc -l < "$work/$list") words)"
  else
    echo "$list: the script's output differs from the shipped file"
    status=1
  fi
done
exit $status
