#!/usr/bin/env bash
# Checks the layout of every C++ file, then builds and runs the whole test suite twice: the
# ordinary build, then one with AddressSanitizer and UndefinedBehaviorSanitizer, where any report
# fails the run, followed by a short run of the fuzzers (tools/fuzz.sh --check); then the web
# build and its tests, under node and in a headless browser. Before them, two plain Release
# builds (g++ and clang) as a player makes them; after the ordinary build, the game installed,
# played from its install and packaged (tools/check-install.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh

echo "== format"
./tools/check-format.sh

jobs=$(nproc)
# A player's build: no preset, so no warnings as errors, optimised, with each compiler. It must
# build whatever warnings a compiler has. The game alone: the presets below build the tests with
# both compilers.
for compiler in g++ clang++; do
  echo "== plain Release build with $compiler"
  cmake -S . -B "build/plain-$compiler" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" \
    -DCASEBOOK_TESTS=OFF >/dev/null
  cmake --build "build/plain-$compiler" -j "$jobs" >/dev/null
done

for preset in default asan web; do
  echo "== $preset build"
  ./tools/configure-preset.sh "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
  if [ "$preset" = default ]; then
    echo "== install and package"
    ./tools/check-install.sh build/default
  fi
  if [ "$preset" = asan ]; then
    # The readers of outside input fuzzed for a fixed number of inputs each (tools/fuzz.sh).
    echo "== fuzz"
    ./tools/fuzz.sh --check
  fi
done
