#!/usr/bin/env bash
# The layer check passes a tree whose includes point down the layers, and fails one with an
# include from the engine up into the game, naming the file, the line and the include.
#   check-layers-test.sh CHECKER
set -euo pipefail
checker="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work/engine/gl" "$work/app" "$work/scenes/menu"
printf '#pragma once\n' > "$work/engine/Node.h"
printf '#include "engine/Node.h"\n' > "$work/engine/gl/Renderer.cpp"
printf '#include "engine/Node.h"\n#include <vector>\n' > "$work/app/GameApp.cpp"
printf '#include "app/GameApp.h"\n#include "scenes/menu/Other.h"\n' > "$work/scenes/menu/MainScreen.cpp"
"$checker" "$work" >/dev/null || fail "a tree that keeps the layers is rejected"

printf '#pragma once\n\n#include "app/GameApp.h"\n' > "$work/engine/Sprite.h"
if output=$("$checker" "$work"); then
  fail "an include from the engine core up into the app passes"
fi
grep -q 'engine/Sprite.h:3: engine includes "app/GameApp.h"' <<<"$output" || fail "not named: $output"
rm "$work/engine/Sprite.h"

printf '#include "engine/gl/Renderer.h"\n' > "$work/app/Drawing.cpp"
if "$checker" "$work" >/dev/null; then
  fail "the game including a backend passes"
fi
rm "$work/app/Drawing.cpp"

mkdir -p "$work/host"
printf '#include "game/LibraryEntry.h"\n#include "engine/gl/Renderer.h"\n' > "$work/host/WebHost.cpp"
"$checker" "$work" >/dev/null || fail "a host including the game's entry and a backend is rejected"
printf '#include "game/LibraryEntry.h"\n#include "scenes/menu/MainScreen.h"\n' > "$work/host/WebHost.cpp"
if output=$("$checker" "$work"); then
  fail "a host including a scene passes"
fi
grep -q 'host/WebHost.cpp:2: host includes "scenes/menu/MainScreen.h"' <<<"$output" || fail "not named: $output"
echo "layer check: all cases hold"
