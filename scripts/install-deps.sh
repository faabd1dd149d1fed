#!/usr/bin/env bash
# Installs the Debian 12 packages tankdice needs, and only those that are missing.
# Safe to run any number of times; uses sudo when not run as root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libboost1.81-dev libboost-json1.81-dev libboost-url1.81-dev
  libssl-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libegl-dev libgl1-mesa-dri
  libbullet-dev libharfbuzz-dev libfribidi-dev libfreetype-dev libstb-dev
  libsecret-1-dev librsvg2-bin fonts-dejavu-core
  dbus-daemon gnome-keyring
  xvfb xdotool imagemagick python3
)

# npm fetches the Vazirmatn font (scripts/fetch-fonts.sh). Node.js packages from other sources bring
# their own npm and conflict with Debian's, so Debian's is only added when no npm is present.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

# Boost 1.74 and 1.81 development headers cannot be installed side by side.
if dpkg-query -W -f='${Status}' libboost-dev 2>/dev/null | grep -q '^install ok installed$'; then
  echo "install-deps: libboost-dev (Boost 1.74) is installed; tankdice needs Boost 1.81 and the two conflict." >&2
  echo "install-deps: remove it with: sudo apt-get remove libboost-dev" >&2
  exit 1
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
