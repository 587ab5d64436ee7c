#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; quiet and idempotent.
# Usage: tools/install-deps.sh [build|quick|test]
#   build: the programs; quick: and the unit tests (./test.sh quick); test: every ring
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libpng-dev zlib1g-dev libdeflate-dev qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev libx11-dev libxtst-dev
          libcpp-httplib-dev qt6-wayland libxxhash-dev libwayland-dev libwayland-bin
          libsystemd-dev libpipewire-0.3-dev)
if [ "${1:-build}" = quick ] || [ "${1:-build}" = test ]; then
  packages+=(libgtest-dev libgmock-dev googletest libjpeg-dev libbenchmark-dev scowl)
fi
if [ "${1:-build}" = test ]; then
  packages+=(clang libclang-rt-14-dev xvfb xauth x11-utils imagemagick openbox
            desktop-file-utils appstream lintian dpkg-dev file weston xwayland sway
            g++-mingw-w64-x86-64-posix wine64 libstb-dev
            mutter xdg-desktop-portal xdg-desktop-portal-gnome pipewire wireplumber dbus-daemon libglib2.0-bin
            python3-dbus python3-gi
            chromium firefox-esr xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
