#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs every installed program from another
# folder, as a user would; validates the launcher and the AppStream entry; builds the Debian
# package and checks its contents, dependencies and lintian's verdict.
# Usage: run_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
app=example.tavrin_pello.TavrinPello
work=$(mktemp -d)
window=""
cleanup() {
  [ -n "$window" ] && { kill "$window" 2>/dev/null || true; wait "$window" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() { echo "FAILED: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
data=$prefix/share/tavrin-pello
mkdir "$work/elsewhere"
cd "$work/elsewhere"
# Nothing from a system-wide copy: only the prefix's own data may be found.
export XDG_DATA_DIRS=$work/no-such-folder

echo "== installed files"
for f in bin/tavrin-solve bin/tavrin-scan bin/qwerty-table bin/tavrin-pello bin/tavrin-play bin/tavrin-duel \
         libexec/tavrin-pello/tavrin-scan-live \
         share/tavrin-pello/dictionary.dat share/tavrin-pello/leaves.dat share/tavrin-pello/Brindle.wav share/tavrin-pello/help/index.html \
         share/tavrin-pello/samples/sample.qwr share/tavrin-pello/dictionary-source-and-licence.txt \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/scalable/apps/tavrin-pello.svg share/doc/tavrin-pello/copyright; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
for list in "$build"/bin/dictionary*.dat "$build"/bin/dictionary*.dic; do
  cmp -s "$list" "$data/$(basename "$list")" || fail "word list $(basename "$list") not installed"
done
for size in 16 32 48 128 256; do
  file "$prefix/share/icons/hicolor/${size}x$size/apps/tavrin-pello.png" | grep -q "PNG image data, $size x $size" \
    || fail "no ${size}x$size icon"
done

echo "== every installed program answers --help and --version, and has its manual page"
for program in tavrin-solve tavrin-scan qwerty-table tavrin-pello tavrin-play; do
  "$prefix/bin/$program" --help >"$work/help" || fail "$program --help"
  head -n 1 "$work/help" | grep -q "^Usage: $program " || fail "$program --help: $(head -n 1 "$work/help")"
  [ "$("$prefix/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
  page=$prefix/share/man/man1/$program.1.gz
  zcat "$page" | grep -q "^\.TH ${program^^} 1" || fail "$program manual page"
  # Every option of the help text is in the manual page.
  for option in $(grep -o -- '--[a-z][a-z-]*' "$work/help" | sort -u); do
    zcat "$page" | grep -qF -- "${option//-/\\-}" || fail "$program manual page lacks $option"
  done
done

echo "== the installed tavrin-scan --live hands over to its desktop reader"
if env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tavrin-scan" --live >/dev/null 2>"$work/status"; then
  fail "tavrin-scan --live read a desktop without one"
fi
# The reader's own answer to a session without a display, not a missing reader.
[ -s "$work/status" ] && ! grep -q "desktop reader" "$work/status" || fail "tavrin-scan --live: $(cat "$work/status")"

echo "== the installed solver solves the installed sample with the installed word list"
"$prefix/bin/tavrin-solve" --board "$data/samples/sample.qwr" --format tsv --top 3 'tearing?' >"$work/moves" \
  2>"$work/status" || fail "tavrin-solve: $(cat "$work/status")"
[ "$(wc -l <"$work/moves")" = 4 ] || fail "three moves expected: $(cat "$work/moves")"
"$build/bin/tavrin-solve" --board "$data/samples/sample.qwr" --format tsv --top 3 'tearing?' 2>/dev/null \
  | cmp -s - "$work/moves" || fail "the installed solver lists other moves than the built one"
# Without its share folder it names the first place it looked, and refuses.
mv "$data/dictionary.dat" "$work/moved.dat"
if "$prefix/bin/tavrin-solve" tearing 2>"$work/status" >/dev/null; then fail "solved without a word list"; fi
grep -qF "Can't read dictionary: $prefix/bin/dictionary.dat" "$work/status" || fail "$(cat "$work/status")"
# From XDG_DATA_DIRS when not under the prefix.
mkdir -p "$work/xdg/tavrin-pello"
mv "$work/moved.dat" "$work/xdg/tavrin-pello/dictionary.dat"
XDG_DATA_DIRS=$work/xdg "$prefix/bin/tavrin-solve" --top 1 retains >/dev/null 2>&1 || fail "no list from XDG_DATA_DIRS"
mv "$work/xdg/tavrin-pello/dictionary.dat" "$data/dictionary.dat"

echo "== the installed window starts and finds its word list and help page"
log=$work/window.jsonl
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config TAVRIN_TEST_LOG=$log \
  "$prefix/bin/tavrin-pello" >"$work/window.log" 2>&1 &
window=$!
for _ in $(seq 100); do
  [ -s "$log" ] && break
  sleep 0.1
done
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
window=""
start=$(grep '^{"start"' "$log" || true)
[ -n "$start" ] || fail "the window logged no start: $(cat "$work/window.log")"
# The shipped list loaded whole (a word or two of it the list's rules leave out), the help page
# found in the share folder.
words=$(grep -o '"words": [0-9]*' <<<"$start" | grep -o '[0-9]*$')
[ "$words" -gt $(($(wc -l <"$data/dictionary.dat") - 10)) ] || fail "the window loaded $words words"
expected="{\"start\": {\"dictionary\": \"$data/dictionary.dat\", \"words\": $words, \"help\": \"file://$data/help/index.html\"}}"
[ "$start" = "$expected" ] || fail "window start: $start, expected $expected"

echo "== launcher and AppStream entry"
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"

echo "== the Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/tavrin-pello_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sort >"$work/contents"
for f in ./usr/bin/tavrin-pello ./usr/bin/tavrin-solve ./usr/bin/tavrin-scan ./usr/bin/qwerty-table ./usr/bin/tavrin-play \
         ./usr/libexec/tavrin-pello/tavrin-scan-live \
         ./usr/share/tavrin-pello/dictionary.dat ./usr/share/tavrin-pello/help/index.html \
         ./usr/share/tavrin-pello/Brindle.wav ./usr/share/tavrin-pello/samples/sample.qwr \
         ./usr/share/applications/$app.desktop ./usr/share/metainfo/$app.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/tavrin-pello.png ./usr/share/icons/hicolor/scalable/apps/tavrin-pello.svg \
         ./usr/share/man/man1/tavrin-solve.1.gz ./usr/share/man/man1/tavrin-pello.1.gz \
         ./usr/bin/tavrin-duel ./usr/share/man/man1/tavrin-duel.1.gz ./usr/share/tavrin-pello/leaves.dat \
         ./usr/share/doc/tavrin-pello/copyright ./usr/share/doc/tavrin-pello/changelog.gz; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
! grep -E '\.(a|h|o)$|/test_|/bench_|make-' "$work/contents" || fail "the package holds build files"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libpng16-16 libqt6widgets6 libx11-6 libxtst6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
  ! grep '^E:' "$work/lintian" || fail "lintian errors"
else
  echo "lintian not installed: the package's lint is not checked"
fi
echo "install ring passed"
