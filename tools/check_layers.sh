#!/usr/bin/env bash
# The one dependency rule of docs/ARCHITECTURE.md: a folder includes only from its own folder and
# from folders of lower layers, and the logic includes no Qt or X11 header (nor the Windows API
# outside common/, its file and process layer). Prints every
# include that breaks it and fails; ./test.sh runs it before the build.
set -euo pipefail
cd "$(dirname "$0")/.."

includes() {  # file:line:text of every include of the sources, tracked or not
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git grep -n '#include' -- '*.h' '*.cpp'
  else
    grep -rn --include='*.h' --include='*.cpp' --exclude-dir='build*' '#include' . | sed 's|^\./||'
  fi
}

includes | awk '
BEGIN {
  # Layer of each source folder, lowest first; folders of one layer do not include each other.
  # Each folder under programs/ is a layer-13 folder of its own.
  split("common:0 dictionary:1 settings:1 ticker:1 board:2 solver:3 screen:3 bitmaps:4 " \
        "table:5 platform:5 platform/sim:6 platform/x11:6 platform/qt:6 platform/win32:6 platform/wayland:6 platform/portal:6 platform/native:7 play:7 control:8 " \
        "gui/services:9 gui/widgets:10 gui/dialogs:11 gui/main:12 programs:13 tools:13 packaging:13", pairs, " ")
  for (i in pairs) { split(pairs[i], kv, ":"); layer[kv[1]] = kv[2] }
  # The logic: standard library only.
  split("common dictionary settings ticker board solver screen bitmaps table platform platform/sim play control", names, " ")
  for (i in names) logic[names[i]] = 1
  failures = 0
}
function folder_of(path,    best, key, rest) {
  best = ""
  for (key in layer)
    if (index(path, key "/") == 1 && length(key) > length(best)) best = key
  if (best == "programs") { rest = substr(path, 10); sub(/\/.*/, "", rest); best = "programs/" rest }
  return best
}
function rank_of(folder) { return (folder ~ /^programs\//) ? layer["programs"] : layer[folder] }
{
  file = $0; sub(/:.*/, "", file)
  line = $0; sub(/^[^:]*:/, "", line); number = line; sub(/:.*/, "", number); sub(/^[^:]*:/, "", line)
  from = folder_of(file)
  if (from == "") next
  if (line ~ /#include[ \t]*<(Q[A-Za-z]*|Qt[A-Za-z]*\/[^>]*|X11\/[^>]*)>/) {
    if (from in logic) { print file ":" number ": the logic includes a desktop header: " line; failures++ }
    next
  }
  # The Windows API: files and the process in common/ (as POSIX there), windows only in win32/.
  if (line ~ /#include[ \t]*<windows\.h>/) {
    if ((from in logic) && from != "common") { print file ":" number ": the logic includes windows.h: " line; failures++ }
    next
  }
  if (!match(line, /#include[ \t]*"[^"]+"/)) next
  target_path = substr(line, RSTART, RLENGTH); sub(/^#include[ \t]*"/, "", target_path); sub(/"$/, "", target_path)
  target = folder_of(target_path)
  if (target == "" || target == from) next
  if (rank_of(target) >= rank_of(from)) {
    print file ":" number ": " from " (layer " rank_of(from) ") includes " target " (layer " rank_of(target) "): " target_path
    failures++
  }
}
END {
  if (failures > 0) {
    print "check_layers: " failures " include(s) break the dependency rule (docs/ARCHITECTURE.md)"
    exit 1
  }
  print "check_layers: every include follows the dependency rule"
}'
