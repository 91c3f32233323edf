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
  # A host knows the game through its entry (game/) and the pack's index, never a scene.
  [host]="engine engine/pack engine/text engine/posix engine/headless engine/decode engine/gl engine/sdl engine/web ads app game"
  # The browser build's tools read the scenes' lists of pictures and encode the pack's pictures
  # with the generator's lean pass.
  [web]="engine engine/pack engine/web ads app scenes game assets"
  # The generator draws to the game's layout tables, which are plain data, and writes the
  # engine's file formats with the keys the engine reads them by (engine/ParticleKeys.h).
  [assets]="engine app scenes"
)

# Sets `layer` to the layer of a path from the root (empty for a file at the root). It sets a
# variable rather than printing: the check calls it for every include, and a subshell each time
# would cost most of its run.
layer_of() {
  local path="$1"
  if [[ "$path" == engine/*/* ]]; then
    local rest="${path#engine/}"
    layer="engine/${rest%%/*}"
  elif [[ "$path" == */* ]]; then
    layer="${path%%/*}"
  else
    layer=""
  fi
}

bad=0
checked=0
files=()
while IFS= read -r -d '' file; do
  layer_of "${file#"$root"/}"
  if [[ -v "allowed[$layer]" ]]; then
    files+=("$file")
  fi
done < <(find "$root" -path "$root/build" -prune -o -path "$root/.git" -prune -o \
              \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
checked=${#files[@]}

# One grep over every file: "<file>:<line number>:<the include>".
while IFS= read -r hit; do
  relative="${hit%%:*}"
  relative="${relative#"$root"/}"
  rest="${hit#*:}"
  number="${rest%%:*}"
  [[ "$rest" =~ \"([^\"]+)\" ]] || continue
  target="${BASH_REMATCH[1]}"
  layer_of "$relative"
  from="$layer"
  layer_of "$target"
  to="$layer"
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
done < <(if [ "$checked" -gt 0 ]; then
           printf '%s\0' "${files[@]}" | xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true
         fi)

if [ "$bad" -eq 0 ]; then
  echo "check-layers: the includes of $checked files point down the layers"
fi
exit "$bad"
