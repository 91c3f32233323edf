#!/usr/bin/env bash
# Replays a recording of tests/recordings headless and prints what it gave: every line the game
# logged, then the save file it left. NAME.save beside NAME.script, when there is one, is the save
# the session started from.   replay.sh CASEBOOK NAME.script
set -euo pipefail
casebook=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
saved="${script%.script}.save"
[ ! -f "$saved" ] || cp -- "$saved" "$data/save.txt"
status=0
"$casebook" --headless --script "$script" --data-dir "$data" 2>&1 || status=$?
echo "== exit status $status"
echo "== save.txt"
cat -- "$data/save.txt" 2>/dev/null || echo "(none)"
