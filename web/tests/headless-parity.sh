#!/usr/bin/env bash
# The headless host built for wasm, run under node, plays the whole-game scripts as the native
# build does: the same log lines, the same save file, step by step through one data folder
# shared by the runs (a new player, case 1 solved, case 2 opened, case 1 again).
#   headless-parity.sh WASM_RUNNER.js NATIVE_RUNNER ASSETS SCRIPTS_DIR
set -euo pipefail
wasm="$1" native="$2" assets="$3" scripts="$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/native" "$work/wasm"

failed=0
step=0
for script in case-two whole-game case-two whole-game; do
  step=$((step + 1))
  args=(--script "$scripts/$script.script" --assets "$assets")
  "$native" "${args[@]}" --data-dir "$work/native" 2>"$work/native-$step.log"
  node --no-experimental-fetch "$wasm" "${args[@]}" --data-dir "$work/wasm" 2>"$work/wasm-$step.log"
  if ! diff -u "$work/native-$step.log" "$work/wasm-$step.log" >"$work/diff"; then
    echo "run $step ($script): the log lines differ"
    head -n 40 "$work/diff"
    failed=1
  fi
  if [ -e "$work/native/save.txt" ] || [ -e "$work/wasm/save.txt" ] &&
     ! cmp -s "$work/native/save.txt" "$work/wasm/save.txt"; then
    echo "run $step ($script): the save files differ"
    failed=1
  fi
  echo "run $step ($script): $(wc -l <"$work/wasm-$step.log") log lines, save: $(tr '\n' ' ' 2>/dev/null <"$work/wasm/save.txt" || echo none)"
done
# Guard against two runners that agree on nothing happening.
grep -q "Criminal is = 2" "$work/wasm-2.log" || { echo "case 1 was not solved in the whole-game run"; failed=1; }
[ "$(cat "$work/wasm/save.txt")" = "CompleteLevel=1" ] || { echo "the save is not CompleteLevel=1"; failed=1; }
exit "$failed"
