#!/usr/bin/env bash
# Runs every example marked in README.md and docs/*.md and compares what the programs print
# with what the page shows, so that no example goes stale.
#
# An example is a fenced code block right after a line that starts with "<!-- example".
# In the block, a line "$ COMMAND" is run by bash, in order, in a scratch folder where
# build/bin is the programs' folder and resources/ the source tree's; the lines after it, up to
# the next "$ " line or the fence, are what it prints: its standard output, then its standard
# error. A line "..." ends the part shown: only the lines above it are compared. Times
# ("0.041 seconds", "12 ms") are masked on both sides; nothing else is. A command whose program
# this build does not make (tavrin-play in the logic-only build) is skipped, and says so.
#
# Usage: check_doc_examples.sh SOURCE_FOLDER BIN_FOLDER WORK_FOLDER
set -euo pipefail
source_dir=$(cd "$1" && pwd)
bin_dir=$(cd "$2" && pwd)
work=$3

rm -rf "$work"
mkdir -p "$work/build"
work=$(cd "$work" && pwd)
ln -s "$bin_dir" "$work/build/bin"
ln -s "$source_dir/resources" "$work/resources"
# The word-list cache and any settings stay in the scratch folder.
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" HOME="$work"

mask_times() { sed -E 's/[0-9]+(\.[0-9]+)? (seconds|ms)\b/TIME \2/g'; }

examples=0
failures=0

# Runs one command of an example and compares its output with the lines shown.
check_command() {
  local page=$1 line=$2 command=$3 shown=$4
  local out="$work/out" err="$work/err"
  local program=${command%% *}
  if [[ $program == build/bin/* ]] && [ ! -e "$work/$program" ]; then
    echo "$page:$line: $command: skipped, ${program#build/bin/} is not built here"
    return
  fi
  (cd "$work" && bash -c "$command") >"$out" 2>"$err" || true
  local printed
  printed=$(cat "$out" "$err")
  local expected=$shown
  if grep -qx '\.\.\.' <<<"$shown"; then
    expected=$(sed '/^\.\.\.$/,$d' <<<"$shown")
    local count
    count=$(grep -c '' <<<"$expected" || true)
    [ -n "$expected" ] || count=0
    printed=$(head -n "$count" <<<"$printed")
  fi
  examples=$((examples + 1))
  if [ "$(mask_times <<<"$printed")" == "$(mask_times <<<"$expected")" ]; then
    echo "$page:$line: $command: as shown"
  else
    failures=$((failures + 1))
    echo "$page:$line: $command: the page shows something else than the program prints:"
    diff <(mask_times <<<"$expected") <(mask_times <<<"$printed") | sed 's/^/    /' || true
  fi
}

# Walks one page: finds the marked blocks and checks each command in them.
check_page() {
  local page=$1
  local number=0 marked=0 in_block=0 command="" command_line=0 shown="" has_shown=0
  while IFS= read -r text || [ -n "$text" ]; do
    number=$((number + 1))
    if [ $in_block -eq 0 ]; then
      if [ $marked -eq 1 ]; then
        if [[ $text != '```'* ]]; then
          echo "$page:$number: an example marker is not followed by a code block"
          failures=$((failures + 1))
        else
          in_block=1
        fi
        marked=0
      elif [[ $text == '<!-- example'* ]]; then
        marked=1
      fi
      continue
    fi
    if [[ $text == '```'* ]] || [[ $text == '$ '* ]]; then
      if [ -n "$command" ]; then
        check_command "$page" "$command_line" "$command" "$shown"
      fi
      command="" shown="" has_shown=0
      if [[ $text == '```'* ]]; then
        in_block=0
      else
        command=${text#\$ } command_line=$number
      fi
      continue
    fi
    if [ -z "$command" ]; then
      echo "$page:$number: an example block must start with a \"\$ COMMAND\" line"
      failures=$((failures + 1))
      continue
    fi
    if [ $has_shown -eq 1 ]; then shown+=$'\n'; fi
    shown+=$text has_shown=1
  done <"$source_dir/$page"
  if [ $in_block -eq 1 ] || [ $marked -eq 1 ]; then
    echo "$page: an example block is not closed"
    failures=$((failures + 1))
  fi
}

cd "$source_dir"
shopt -s nullglob
for page in README.md docs/*.md; do
  check_page "$page"
done

if [ $examples -eq 0 ]; then
  echo "no marked examples found: the marking (\"<!-- example\" before a code block) has changed"
  exit 1
fi
echo "$examples example commands, $failures differing"
[ $failures -eq 0 ]
