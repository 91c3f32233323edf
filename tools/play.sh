#!/usr/bin/env bash
# Builds the game and opens it in a window. Arguments go to the casebook program.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/configure-preset.sh default >/dev/null
cmake --build --preset default -j "$(nproc)" --target casebook
exec ./build/default/casebook "$@"
