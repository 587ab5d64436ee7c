#!/usr/bin/env bash
# The web table in a real browser on a private Xvfb with a window manager: tavrin-scan --live
# must read it exactly, compared with the table's state file, at 100%, at device scale factors
# 1.25 and 1.5, and at the browser's own zoom stepped in by key.
# Usage: run_browser_scan.sh BIN_DIR CHECKER chromium|firefox
set -euo pipefail
bin=$1
checker=$2
kind=$3
. "$(dirname "$0")/browser.sh"
start_ring 2200x1300
start_web_table

# Reads until the page has painted (a browser shows its window before the page), then once
# more and compares: the first exact reading is not taken for luck.
# Usage: scan_and_check NAME LOWEST_ZOOM HIGHEST_ZOOM (percent)
scan_and_check() {
  local name=$1 lowest=$2 highest=$3 i
  for i in $(seq 60); do
    "$bin/tavrin-scan" --live --format json >"$work/scan-$name.json" 2>"$work/scan-$name.err" && break
    sleep 0.25
  done
  "$bin/tavrin-scan" --live --format json >"$work/scan-$name.json" 2>"$work/scan-$name.err" || true
  echo "== $kind: $name"
  TP_E2E_STATE=$state TP_E2E_SCAN=$work/scan-$name.json TP_E2E_NAME="$kind $name" TP_E2E_ZOOM_MIN=$lowest TP_E2E_ZOOM_MAX=$highest \
    "$checker" --gtest_filter='BrowserScan.*' || { cat "$work/scan-$name.err" >&2; return 1; }
}

for scale in 1 1.25 1.5; do
  start_browser "$kind" "$url" "Table 4 in QWERTY" 600,20 1500x1150 "$scale"
  percent=$(awk "BEGIN { print $scale * 100 }")
  scan_and_check "device scale $scale" "$percent" "$percent"
  if [ "$scale" = 1 ]; then
    # Chromium steps 110, 125, 150; Firefox's steps are its own: four land between 130% and 150%.
    if [ "$kind" = chromium ]; then
      zoom_by_key 2
      scan_and_check "zoomed by key to 125%" 125 125
      zoom_by_key 1
      scan_and_check "zoomed by key to 150%" 150 150
    else
      zoom_by_key 4
      scan_and_check "zoomed in by key, four steps" 130 150
    fi
  fi
  stop_browser
done
