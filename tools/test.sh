#!/usr/bin/env bash
# Checks the layout of every C++ file, then builds and runs the whole test suite twice: the
# ordinary build, then one with AddressSanitizer and UndefinedBehaviorSanitizer, where any report
# fails the run; then the web build and its tests, under node and in a headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh

echo "== format"
./tools/check-format.sh

jobs=$(nproc)
for preset in default asan web; do
  echo "== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
  if [ "$preset" = default ]; then
    echo "== install and package"
    ./tools/check-install.sh build/default
  fi
done
