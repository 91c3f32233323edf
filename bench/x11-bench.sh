#!/usr/bin/env bash
# The game in a real X11 window beside programs on other libraries that do the same, all in one
# X server (Xvfb, started here through xvfb-run; Mesa's software GL), and a table of each figure,
# its peer's and the ratio:
#
#   bench/x11-bench.sh BUILD [ROUNDS [FRAMES [SECONDS]]]
#   taskset -c 0-3 bench/x11-bench.sh build/default      (to pin the whole run to four cores)
#
# - A whole frame of case 1's search scene (search_frames: the host's draw and present, finished)
#   beside the same draw list drawn by raw SDL2 and OpenGL ES 2 under GLX and under EGL
#   (draw_list_sdl, SDL_VIDEO_X11_FORCE_EGL=0 and =1) and by SFML (draw_list_sfml, where it was
#   built); the list is written once by search_frames at the start (bench/DrawListFile.h).
# - A partial frame, only the search clock ticked, drawn as the host decides, beside the same
#   peers' whole frames: a peer has no partial redraw.
# - The main menu at rest (idle_cpu menu) beside draw_list_sdl showing the menu's draw list once
#   and then waiting for events: the CPU of each, and the X server's over the same seconds.
# - Peak memory: casebook playing scripts/whole-game.script beside minimal_window --picture.
#
# Every round runs each program once, in that order, so that the programs take turns; frame
# figures are over every frame of every round (FRAMES a program a round, default 300), the others
# over rounds (default 5; SECONDS at rest, default 5). Nothing is pinned unless the caller pins
# it. BUILD is a build folder of this tree, configured with the benchmarks. With BEFORE=OTHER_BUILD
# in the environment (another checkout's build, with the same benchmarks), the game's own figures
# of that build are taken in the same rounds and shown beside them, to compare two versions.
set -euo pipefail
build="${1:?usage: bench/x11-bench.sh BUILD [ROUNDS [FRAMES [SECONDS]]]}"
rounds="${2:-5}"
frames="${3:-300}"
seconds="${4:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$build" && pwd)"
before="${BEFORE:+$(cd "$BEFORE" && pwd)}"

# Under one X server from here on: this script again, as xvfb-run's command.
if [ -z "${CASEBOOK_X11_BENCH_INSIDE:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env CASEBOOK_X11_BENCH_INSIDE=1 BEFORE="$before" "$0" "$@"
fi
# xvfb-run starts the server and this script, both its children.
server="$(pgrep -x -P "$PPID" Xvfb | head -n 1)"
if [ -z "$server" ]; then
  echo "x11-bench: no Xvfb found beside this script" >&2
  exit 1
fi
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bench="$build/bench"
sdl="$bench/reference/draw_list_sdl"
sfml="$bench/reference/draw_list_sfml"
notes="$work/notes.txt"

# The share of a core from a line "... = N % of one core" that starts with $1.
share() { sed -n "s/^$1.* = \([0-9.]*\) % of one core.*/\1/p"; }
# Peak memory in MiB of a command run under GNU time.
peak() {
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1
  awk '/Maximum resident set size/ { printf "%.1f\n", $NF / 1024 }' "$work/time.txt"
}

"$bench/search_frames" list "$work/search" >>"$notes"
"$bench/search_frames" list "$work/menu" menu >>"$notes"
for round in $(seq 1 "$rounds"); do
  echo "x11-bench: round $round of $rounds" >&2
  "$bench/search_frames" frames "$frames" "$work/whole.txt" "$work/partial.txt" >>"$notes"
  if [ -n "$before" ]; then
    "$before/bench/search_frames" frames "$frames" "$work/before-whole.txt" "$work/before-partial.txt" >>"$notes"
  fi
  SDL_VIDEO_X11_FORCE_EGL=0 "$sdl" "$work/search/list.txt" frames "$frames" "$work/sdl-glx.txt" >>"$notes"
  SDL_VIDEO_X11_FORCE_EGL=1 "$sdl" "$work/search/list.txt" frames "$frames" "$work/sdl-egl.txt" >>"$notes"
  if [ -x "$sfml" ]; then
    "$sfml" "$work/search/list.txt" "$frames" "$work/sfml.txt" >>"$notes" 2>/dev/null
  fi

  "$bench/idle_cpu" "$seconds" menu "$server" >"$work/rest.txt"
  share "idle main menu" <"$work/rest.txt" >>"$work/rest-game.txt"
  share "X server" <"$work/rest.txt" >>"$work/rest-game-server.txt"
  if [ -n "$before" ]; then
    "$before/bench/idle_cpu" "$seconds" menu "$server" >"$work/rest.txt"
    share "idle main menu" <"$work/rest.txt" >>"$work/before-rest-game.txt"
    share "X server" <"$work/rest.txt" >>"$work/before-rest-game-server.txt"
  fi
  "$sdl" "$work/menu/list.txt" rest "$seconds" "$server" >"$work/rest.txt"
  share "draw_list_sdl at rest" <"$work/rest.txt" >>"$work/rest-sdl.txt"
  share "X server" <"$work/rest.txt" >>"$work/rest-sdl-server.txt"

  peak "$build/casebook" --data-dir "$work/data-$round" --script "$root/scripts/whole-game.script" >>"$work/memory-game.txt"
  peak "$bench/minimal_window" --picture >>"$work/memory-minimal.txt"
  if [ -n "$before" ]; then
    peak "$before/casebook" --data-dir "$work/before-data-$round" --script "$root/scripts/whole-game.script" \
      >>"$work/before-memory-game.txt"
  fi
done

echo "One Xvfb (pid $server), $rounds rounds, $frames frames a program a round, $seconds s at rest; ms, % of one core, MiB:"
rows=()
for peer in "SDL GLX:sdl-glx" "SDL EGL:sdl-egl" "SFML:sfml"; do
  rows+=("whole search frame" ms search_frames "$work/whole.txt" "${peer%%:*}" "$work/${peer#*:}.txt")
done
for peer in "SDL GLX:sdl-glx" "SDL EGL:sdl-egl" "SFML:sfml"; do
  rows+=("partial frame (clock)" ms search_frames "$work/partial.txt" "${peer%%:*} whole" "$work/${peer#*:}.txt")
done
rows+=("main menu at rest" "% core" idle_cpu "$work/rest-game.txt" "SDL at rest" "$work/rest-sdl.txt")
rows+=("X server meanwhile" "% core" "Xvfb" "$work/rest-game-server.txt" "Xvfb" "$work/rest-sdl-server.txt")
rows+=("peak memory" MiB "whole game" "$work/memory-game.txt" "minimal_window --picture" "$work/memory-minimal.txt")
if [ -n "$before" ]; then
  rows+=("whole search frame" ms "this build" "$work/whole.txt" "before" "$work/before-whole.txt")
  rows+=("partial frame (clock)" ms "this build" "$work/partial.txt" "before" "$work/before-partial.txt")
  rows+=("main menu at rest" "% core" "this build" "$work/rest-game.txt" "before" "$work/before-rest-game.txt")
  rows+=("X server meanwhile" "% core" "this build" "$work/rest-game-server.txt" "before" \
    "$work/before-rest-game-server.txt")
  rows+=("peak memory" MiB "this build" "$work/memory-game.txt" "before" "$work/before-memory-game.txt")
  rows+=("peak memory" MiB "before" "$work/before-memory-game.txt" "minimal_window --picture" \
    "$work/memory-minimal.txt")
fi
"$bench/side_by_side" "${rows[@]}"
echo
echo "What the programs said (first round):"
awk '!seen[$1 $2 $3]++' "$notes"
