#!/usr/bin/env bash
# Draws the asset pack and lays out for the eye the pictures a playtest looks at most: all 21 clue
# cards, the 21 lineups (both suspects' portraits), the search scenes as the game shows them
# (objects, score panel, pause button) and the ten puzzles as they start (the loose pieces where
# they lie on the line-up backdrop), into build/contact-sheet/*.png.
#   tools/contact-sheet.sh [CASE...]    the search scenes of these cases (default: all), each also
#                                       with its objects' hit areas marked, and its objects named
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/configure-preset.sh default >/dev/null
cmake --build --preset default -j 4 --target casebook_assets casebook_review_sheets
out=build/contact-sheet
rm -rf "$out"
cache() { sed -n "s/^$1:[A-Z]*=//p" build/default/CMakeCache.txt; }
build/default/assetgen/casebook_review_sheets build/default/assets "$out" "$(cache CASEBOOK_CATALOGUE_DIR)" \
  "$(cache CASEBOOK_CLIPART_DIR)" "$@"
