#!/usr/bin/env bash
# Installs what building and testing Casebook needs on Debian 12. Safe to run again: it only
# calls apt-get when a package is missing.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev clang-format cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libstb-dev libspng-dev libdeflate-dev zlib1g-dev
  libcairo2-dev libmp3lame-dev fonts-humor-sans espeak-ng libespeak-ng-dev
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  time
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
