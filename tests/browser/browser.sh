# Sourced by the browser ring's scripts: the ring's set-up (a private Xvfb with openbox, a short
# word list, the web table served with its state file), and a real browser (chromium or firefox)
# on that display, each start with a fresh profile in the work folder, placed where the test
# wants it. Expects bin and kind set by the script.

. "$(dirname "${BASH_SOURCE[0]}")/../e2e/xsession.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/short_words.sh"

# Usage: start_ring WIDTHxHEIGHT. Exits 77 (skipped) where the browser is missing.
start_ring() {
  command -v "${kind/firefox/firefox-esr}" >/dev/null || { echo "no $kind here: skipped"; exit 77; }
  start_xsession "$1"
  start_window_manager
  export XDG_CACHE_HOME=$work/cache
  write_short_word_list
}

# Usage: start_web_table QWERTY_TABLE_OPTION... Serves the table titled "Table 4 in QWERTY" on
# the short word list, its state in $state; sets url to the page's address.
start_web_table() {
  state=$work/state.json
  start "$bin/qwerty-table" --serve --seed 7 --moves 6 --dict "$work/short.dat" --state-out "$state" \
    --title "Table 4 in QWERTY" "$@"
  wait_for grep -q '^Open http' "$work/log"
  url=$(grep -o 'http://[^ ]*' "$work/log" | head -n 1)
}

# Usage: start_browser KIND URL TITLE X,Y WIDTHxHEIGHT [DEVICE_SCALE]; sets browser_pid and
# browser_window.

# Chromium as root needs --no-sandbox, and --test-type keeps the warning bar about it from
# pushing the page down. Firefox's first-run pages and its data-reporting bar would move the
# page too: a user.js turns them off.
write_firefox_profile() {
  local profile=$1 scale=$2
  mkdir -p "$profile"
  cat >"$profile/user.js" <<PREFS
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.page", 0);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("app.update.enabled", false);
user_pref("browser.translations.automaticallyPopup", false);
user_pref("layout.css.devPixelsPerPx", "$scale");
PREFS
}

start_browser() {
  local kind=$1 url=$2 title=$3 at=$4 size=$5 scale=${6:-1}
  local profile="$work/profile-$kind-$RANDOM$RANDOM"
  case $kind in
    chromium)
      start chromium --no-sandbox --test-type --user-data-dir="$profile" --no-first-run --no-default-browser-check \
        --disable-features=Translate,MediaRouter,DownloadBubble --password-store=basic --disable-gpu \
        --force-device-scale-factor="$scale" --window-position="$at" --window-size="${size/x/,}" "$url"
      ;;
    firefox)
      write_firefox_profile "$profile" "$scale"
      start firefox-esr --no-remote --profile "$profile" --new-window "$url"
      ;;
    *) echo "unknown browser $kind" >&2; return 1 ;;
  esac
  browser_pid=${pids[-1]}
  browser_window=""
  local i
  for i in $(seq 300); do
    browser_window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$browser_window" ] && break
    sleep 0.1
  done
  [ -n "$browser_window" ] || { echo "$kind did not show \"$title\"" >&2; cat "$work/log" >&2; return 1; }
  xdotool windowmove "$browser_window" "${at%,*}" "${at#*,}" windowsize "$browser_window" "${size%x*}" "${size#*x}"
}

stop_browser() {
  kill "$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
}

# The browser's own zoom, by key as a user zooms: Ctrl+= steps in, Ctrl+0 goes back to 100%.
zoom_by_key() {
  local steps=$1 i
  xdotool windowactivate --sync "$browser_window" 2>/dev/null || true
  for i in $(seq "$steps"); do
    xdotool key --window "$browser_window" --clearmodifiers ctrl+equal
    sleep 0.3
  done
  sleep 1  # the page redrawn at its new zoom
}
