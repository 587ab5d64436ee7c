#!/usr/bin/env bash
# The Windows ring: the cross-built tests under Wine on a private Xvfb. Wine gets a prefix of
# its own in the build folder and starts only once the display is up and its desktop has the
# display's size (without a display it runs on with no screen and says nothing).
# Usage: run_wine_ring.sh BUILD_DIR [CTEST_ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
size=1280x1024

. "$here/../e2e/xsession.sh"
start_xsession "$size"

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine turns arguments and file names between Windows and Linux in the locale's encoding;
# UTF-8 whatever the machine's locale, so that a name beyond ASCII means the same on both.
export LC_ALL=C.UTF-8
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] || { echo "Wine not found (tools/install-deps.sh test installs wine64)" >&2; exit 1; }
export TP_WINE=$wine
stop_wine() {
  WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null || true
  cleanup
}
trap stop_wine EXIT INT TERM

# Once per prefix; the server then stays up for the whole ring, so each test starts fast.
[ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >>"$work/log" 2>&1
"$wineserver" -p 60 >>"$work/log" 2>&1 || true

reported=$("$here/wine-run.sh" "$build/bin/tp-wine-screen.exe" | tr -d '\r')
if [ "$reported" != "$size" ]; then
  echo "Wine reports a desktop of '$reported', not the display's $size" >&2
  cat "$work/log" >&2
  exit 1
fi
echo "Wine $("$wine" --version 2>/dev/null) on $DISPLAY, desktop $reported"
ctest --test-dir "$build" --output-on-failure "$@"
