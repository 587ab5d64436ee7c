#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest. Wine is started only on a display (without one
# it runs with no screen and says nothing) and in the prefix the Wine ring prepares.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: DISPLAY and WINEPREFIX must be set; run the tests through tests/win/run_wine_ring.sh" >&2
  exit 2
fi
wine=${TP_WINE:-$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)}
export WINEDEBUG=${WINEDEBUG:--all}

case " $* " in
  *" --gtest_"*) ;;
  *) exec "$wine" "$@" ;;
esac
# A test program always prints its filter line first, so a failure with no output at all is
# Wine not starting the program (seen rarely under load), not the test: try it again, saying so.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2 3; do
  status=0
  "$wine" "$@" >"$out" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ]; then
    cat "$out"
    exit "$status"
  fi
  echo "wine-run.sh: Wine ended with $status and no output (attempt $attempt); starting again" >&2
done
exit "$status"
