#!/usr/bin/env bash
# Builds the game and plays it. Arguments go to the casebook program; with none, it plays the
# whole first case on the virtual clock and prints the game's log.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target casebook
if [ $# -eq 0 ]; then
  set -- --headless --script scripts/whole-game.script
fi
exec ./build/default/casebook "$@"
