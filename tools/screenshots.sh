#!/usr/bin/env bash
# Saves a picture of every scene into build/default/screenshots/, playing
# scripts/screenshots.script in a window that needs no screen (SDL's offscreen video driver).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/configure-preset.sh default >/dev/null
cmake --build --preset default -j "$(nproc)" --target casebook
out=build/default/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
script=$(realpath scripts/screenshots.script)
(cd "$out" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ../casebook --script "$script" --data-dir "$data" 2>/dev/null)
ls "$out"
