#!/usr/bin/env bash
# Checks that every project include points down the layers: a folder includes only its own files
# and those of the layers it links. Exits 1 and lists each include that breaks the order.
#   tools/check-layers.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# What each layer may include besides itself. The engine core is the files directly in engine/;
# each folder under it is a layer of its own.
declare -A allowed=(
  [engine]=""
  [engine/pack]="engine"
  [engine/text]="engine"
  [engine/posix]="engine"
  [engine/headless]="engine engine/pack engine/text"
  [engine/decode]="engine"
  [engine/gl]="engine engine/decode engine/text"
  [engine/sdl]="engine"
  [engine/web]="engine"
  [ads]="engine"
  [app]="engine ads"
  [scenes]="engine ads app"
  [game]="engine ads app scenes"
  [host]="engine engine/pack engine/text engine/posix engine/headless engine/decode engine/gl engine/sdl engine/web ads app scenes game"
  # The browser build's tools read the scenes' lists of pictures.
  [web]="engine engine/pack engine/web ads app scenes game"
  # The generator draws to the game's layout tables, which are plain data, and writes the
  # engine's file formats with the keys the engine reads them by (engine/ParticleKeys.h).
  [assets]="engine app scenes"
)

layer_of() {
  local path="$1"
  if [[ "$path" == engine/*/* ]]; then
    local rest="${path#engine/}"
    echo "engine/${rest%%/*}"
  elif [[ "$path" == */* ]]; then
    echo "${path%%/*}"
  else
    echo ""
  fi
}

bad=0
checked=0
while IFS= read -r -d '' file; do
  relative="${file#"$root"/}"
  from=$(layer_of "$relative")
  [[ -v "allowed[$from]" ]] || continue
  checked=$((checked + 1))
  while IFS= read -r line; do
    number="${line%%:*}"
    target=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    to=$(layer_of "$target")
    [ -n "$to" ] || continue
    [ "$to" = "$from" ] && continue
    ok=0
    for permitted in ${allowed[$from]}; do
      if [ "$to" = "$permitted" ]; then
        ok=1
        break
      fi
    done
    if [ "$ok" -eq 0 ]; then
      echo "check-layers: $relative:$number: $from includes \"$target\" from $to, which it does not build on"
      bad=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$root" -path "$root/build" -prune -o -path "$root/.git" -prune -o \
              \( -name '*.cpp' -o -name '*.h' \) -type f -print0)

if [ "$bad" -eq 0 ]; then
  echo "check-layers: the includes of $checked files point down the layers"
fi
exit "$bad"
