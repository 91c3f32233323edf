#!/usr/bin/env bash
# Turns a recording into a regression test: tools/add-recording.sh RECORDING NAME [SAVE]
#   RECORDING  a session's recording (last-session.script from a player's data folder, or a file
#              written with casebook --record)
#   NAME       the test's name: tests/recordings/NAME.script
#   SAVE       the save the session started from (last-session-save.txt beside it), if any
# Replays it with the ordinary build and writes what the replay gave, the game's log and its
# last save, as tests/recordings/NAME.expected, which the Recordings test then holds every later
# build to. Read the expected file before committing it: it is what the game does now, which is
# the behaviour to keep once the bug the recording shows is fixed.
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
recording=$1
name=$2
save=${3:-}
case "$name" in
  *[!A-Za-z0-9._-]* | .* | "") echo "add-recording: NAME takes letters, digits, '.', '_' and '-' only" >&2; exit 2 ;;
esac
[ -f "$recording" ] || { echo "add-recording: no recording at $recording" >&2; exit 2; }
[ -z "$save" ] || [ -f "$save" ] || { echo "add-recording: no save at $save" >&2; exit 2; }
cd "$(dirname "$0")/.."
root=$(pwd)
cd - >/dev/null
out="$root/tests/recordings"
cp -- "$recording" "$out/$name.script"
if [ -n "$save" ]; then
  cp -- "$save" "$out/$name.save"
else
  rm -f -- "$out/$name.save"
fi
"$root/tools/configure-preset.sh" default >/dev/null
cmake --build --preset default -j "$(nproc)" --target casebook >/dev/null
"$out/replay.sh" "$root/build/default/casebook" "$out/$name.script" >"$out/$name.expected"
echo "tests/recordings/$name.script: its replay is in tests/recordings/$name.expected"
