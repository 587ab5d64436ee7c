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
exec "$wine" "$@"
