#!/usr/bin/env bash
# Draws the asset pack and lays out for the eye the pictures a playtest looks at most: all 21 clue
# cards, the 21 lineups (both suspects' portraits) and the search scenes of some cases as the game
# shows them (objects, score panel, pause button), into build/contact-sheet/*.png.
#   tools/contact-sheet.sh [CASE...]    the search scenes of these cases (default: the cases whose
#                                       objects lie nearest the score panel)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target casebook_assets casebook_review_sheets
out=build/contact-sheet
rm -rf "$out"
build/default/assetgen/casebook_review_sheets build/default/assets "$out" "$@"
