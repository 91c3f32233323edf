#!/usr/bin/env bash
# Installs what building and testing Casebook needs on Debian 12. Safe to run again: it only
# calls apt-get when a package is missing, and npm when the lock file changed.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev clang-format clang-tidy cmake make ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libstb-dev libfreetype-dev libspng-dev libdeflate-dev libwebp-dev zlib1g-dev
  libcairo2-dev libmp3lame-dev fonts-humor-sans espeak-ng libespeak-ng-dev
  # the scenes' things: the public-domain clip-art library the catalogue names, and its renderer
  openclipart-svg librsvg2-dev
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  # an X server of the tests' own, for the window on a GLX context
  xvfb xauth
  time
  # installing and packaging: the validators of the menu entry and the metadata, dpkg-shlibdeps
  desktop-file-utils appstream dpkg-dev file
  # the web build: its compiler, the browser its tests drive, node for both
  emscripten chromium nodejs
  # libwebp's own encoder and decoder, which make and read the browser tests' WebP pictures
  webp
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# npm comes with some node builds (NodeSource's) and as Debian's own package with Debian's node.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  echo "setup: installing ${missing[*]}"
  # Waiting for another apt-get's dpkg lock, up to ten minutes, rather than failing at once.
  apt_wait=(-o DPkg::Lock::Timeout=600)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

cd "$(dirname "$0")/.."
# What the web build compiles from Debian's sources, and the browser tests' driver, at the
# versions the lock file names (again whenever the lock file is newer than the install).
./tools/web-sources.sh
if [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
  echo "setup: installing the browser tests' npm packages"
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
