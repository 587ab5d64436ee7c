#!/usr/bin/env bash
# Runs make-leaves as the shipped leaves.dat's first line says it was run, and compares its
# output with the shipped file byte for byte.
# Usage: check_leaves.sh MAKE_LEAVES SHIPPED_FILE WORK_FOLDER
set -euo pipefail
tool=$1 shipped=$2 work=$3
header=$(head -n 1 "$shipped")
options=$(sed -n 's/^# Leave values in points, learned by make-leaves \(.*\) from the shipped word list\.$/\1/p' <<<"$header")
if [ -z "$options" ]; then
  echo "the first line of $shipped does not say how it was made: $header"
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
# shellcheck disable=SC2086 # the options are words
"$tool" $options --out "$work/leaves.dat"
if cmp "$work/leaves.dat" "$shipped"; then
  echo "leaves.dat: identical, made by make-leaves $options"
else
  echo "leaves.dat: make-leaves $options writes something else than the shipped file"
  exit 1
fi
