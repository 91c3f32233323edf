#!/usr/bin/env bash
# Configures a CMake preset's build folder: `tools/configure-preset.sh PRESET`. The presets build
# with Ninja; a folder an older checkout configured for Make starts afresh (its cache and CMake's
# own files go, the built files stay), since CMake refuses to change a folder's generator.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:?usage: tools/configure-preset.sh PRESET}"
folder="build/$preset"
cache="$folder/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache"; then
  rm -rf "$cache" "$folder/CMakeFiles" "$folder/native/CMakeCache.txt" "$folder/native/CMakeFiles" \
    "$folder/casebook_native_tools-prefix"
fi
exec cmake --preset "$preset"
