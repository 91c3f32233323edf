#!/usr/bin/env bash
# Builds the fuzzers (the fuzz preset: clang, libFuzzer, ASan and UBSan) and runs them.
#
#   tools/fuzz.sh [--time SECONDS] [--parallel N] [--keep-going] [TARGET...]
#       Fuzzes each target (all of them when none is named) for SECONDS (default 60), N at a time
#       (default 3), each growing its own working corpus in build/fuzz/corpus/TARGET from its seeds,
#       which it never writes: the committed text ones in tests/fuzz/corpus/TARGET, and the
#       pictures and fonts made from the asset pack and by hand into build/fuzz/seeds/TARGET. Crashing inputs go to
#       build/fuzz/artifacts/TARGET/, logs to build/fuzz/logs/TARGET.log. Prints each target's
#       executions and coverage (libFuzzer's cov and ft) at the end; exits 1 when any target
#       crashed, leaked or had a sanitizer report. A target stops at its first crash, even on a
#       seed; --keep-going fuzzes on after crashes (libFuzzer's fork mode, whose figures count a
#       little differently), collecting every crashing input in the artifacts folder.
#   tools/fuzz.sh --check [TARGET...]
#       The test command's short run: each target of the check list below (or each one named) for
#       its fixed number of inputs from seed 1, starting afresh from the seeds (logs in
#       build/fuzz/check/logs/); fails on any report.
#   tools/fuzz.sh --list
#       The targets, and the check list.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(save script options particles picture png-header webp font)
# Inputs each target runs in the check, a few seconds each (under a minute for the whole check
# here). Each input a fuzzer found a fault with is among its seeds, so each check runs
# them all again.
declare -A check_runs=(
  [save]=40000
  [options]=200000
  [particles]=100000
  [png-header]=40000
  [script]=50000
  [picture]=100000
  [webp]=60000
  [font]=30000
)
declare -A dictionary=(
  [save]=save.dict
  [script]=script.dict
  [options]=options.dict
  [particles]=particles.dict
  [picture]=png.dict
  [png-header]=png.dict
  [webp]=webp.dict
)

mode=fuzz
seconds=60
parallel=3
keep_going=0
chosen=()
while [ $# -gt 0 ]; do
  case "$1" in
    --check) mode=check ;;
    --list) mode=list ;;
    --time)
      seconds="${2:?--time needs a number of seconds}"
      shift
      ;;
    --parallel)
      parallel="${2:?--parallel needs a number}"
      shift
      ;;
    --keep-going) keep_going=1 ;;
    -h | --help)
      awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"
      exit 0
      ;;
    -*)
      echo "fuzz.sh: unknown option $1 (try --help)" >&2
      exit 2
      ;;
    *) chosen+=("$1") ;;
  esac
  shift
done
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ && "$parallel" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: --time and --parallel take whole numbers above 0" >&2
  exit 2
fi
for target in "${chosen[@]}"; do
  if [[ ! " ${targets[*]} " == *" $target "* ]]; then
    echo "fuzz.sh: no target \"$target\" (targets: ${targets[*]})" >&2
    exit 2
  fi
done

if [ "$mode" = list ]; then
  echo "targets: ${targets[*]}"
  for target in "${targets[@]}"; do
    if [ -n "${check_runs[$target]:-}" ]; then
      echo "  $target: ${check_runs[$target]} inputs in the check"
    else
      echo "  $target: not in the check"
    fi
  done
  exit 0
fi

if [ "$mode" = check ]; then
  if [ ${#chosen[@]} -gt 0 ]; then
    run_list=("${chosen[@]}")
  else
    run_list=()
    for target in "${targets[@]}"; do
      [ -n "${check_runs[$target]:-}" ] && run_list+=("$target")
    done
  fi
else
  run_list=("${chosen[@]}")
  [ ${#run_list[@]} -gt 0 ] || run_list=("${targets[@]}")
fi

./tools/configure-preset.sh fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
# The seeds the build makes: from the ordinary build's asset pack, and written by hand.
./tools/configure-preset.sh default >/dev/null
cmake --build --preset default -j "$(nproc)" --target casebook_assets >/dev/null

build=build/fuzz
rm -rf "$build/seeds"
"$build/casebook_fuzz_seeds" build/default/assets "$build/seeds"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# The check's logs apart from the long runs', which a check while fuzzing must not overwrite.
logs="$build/logs"
[ "$mode" = check ] && logs="$build/check/logs"

# run TARGET WORKDIR ARGS...: the fuzzer on WORKDIR (where new inputs go) and the seeds, its
# output in $logs/TARGET.log; the exit status is libFuzzer's.
run() {
  local target="$1" work="$2"
  shift 2
  local artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts" "$logs"
  local extra=()
  if [ -n "${dictionary[$target]:-}" ]; then
    extra+=("-dict=tests/fuzz/dict/${dictionary[$target]}")
  fi
  local seeds=()
  for folder in "tests/fuzz/corpus/$target" "$build/seeds/$target"; do
    [ ! -d "$folder" ] || seeds+=("$folder")
  done
  "$build/fuzzers/$target" "$@" "${extra[@]}" -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" "${seeds[@]}" >"$logs/$target.log" 2>&1
}

# summary TARGET STATUS: one line of figures from the target's log.
summary() {
  local target="$1" status="$2" log="$logs/$target.log"
  local last execs cov ft corpus verdict
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  execs=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+$' || true)
  [ -n "$execs" ] || execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last")
  cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<<"$last")
  corpus=$(sed -nE 's/.*corp: ([0-9]+)(\/([0-9]+[a-zA-Z]*))?.*/\1 inputs \3/p' <<<"$last")
  if [ "$status" -eq 0 ]; then
    verdict=ok
  else
    verdict="FAILED (exit $status)"
  fi
  printf '%-11s %-18s execs %-10s cov %-6s ft %-7s corpus %s\n' "$target" "$verdict" "${execs:-?}" "${cov:-?}" \
    "${ft:-?}" "${corpus:-?}"
}

# report TARGET: a failed target's reports (the kinds, and the first one's stack without
# libFuzzer's and the C library's frames).
report() {
  local target="$1" log="$logs/$target.log"
  echo "---- $target: $log"
  grep -E 'SUMMARY: |does not hold|runtime error' "$log" | sed -E 's/0x[0-9a-f]+/0x.../g' | sort | uniq -c |
    sort -rn | head -n 10 || true
  grep -A 60 -m 1 -E '^==[0-9]+== ?ERROR|runtime error|does not hold' "$log" | grep -E '^ +#[0-9]+ ' |
    grep -vE ' in (fuzzer::|__sanitizer|__interceptor|raise|abort|__pthread|__libc|_start|main )|libc\.so' | head -n 12 || true
}

failed=0
declare -A statuses=()
if [ "$mode" = check ]; then
  for target in "${run_list[@]}"; do
    runs="${check_runs[$target]:-10000}"
    work="$build/check/$target"
    rm -rf "$work"
    status=0
    run "$target" "$work" -seed=1 -runs="$runs" -timeout=10 -rss_limit_mb=2560 || status=$?
    summary "$target" "$status"
    if [ "$status" -ne 0 ]; then
      report "$target"
      failed=1
    fi
  done
  exit "$failed"
fi

# The long runs, `parallel` at a time.
declare -A pids=()
start() {
  local target="$1" options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560)
  if [ "$keep_going" -eq 1 ]; then
    options+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
  fi
  mkdir -p "$logs"
  touch "$logs/$target.start"
  run "$target" "$build/corpus/$target" "${options[@]}" &
  pids[$target]=$!
}
echo "fuzz.sh: ${run_list[*]} for ${seconds}s each, $parallel at a time (logs in $logs/)"
queue=("${run_list[@]}")
running=0
while [ ${#queue[@]} -gt 0 ] || [ "$running" -gt 0 ]; do
  while [ ${#queue[@]} -gt 0 ] && [ "$running" -lt "$parallel" ]; do
    start "${queue[0]}"
    queue=("${queue[@]:1}")
    running=$((running + 1))
  done
  wait -n || true
  for target in "${!pids[@]}"; do
    if ! kill -0 "${pids[$target]}" 2>/dev/null; then
      status=0
      wait "${pids[$target]}" || status=$?
      statuses[$target]=$status
      unset "pids[$target]"
      running=$((running - 1))
    fi
  done
done

echo "== fuzz results"
for target in "${run_list[@]}"; do
  summary "$target" "${statuses[$target]}"
done
for target in "${run_list[@]}"; do
  crashes=$(find "$build/artifacts/$target" -type f -newer "$logs/$target.start" 2>/dev/null | wc -l)
  if [ "${statuses[$target]}" -ne 0 ] || [ "$crashes" -gt 0 ]; then
    report "$target"
    [ "$crashes" -eq 0 ] || echo "     $crashes new input(s) in $build/artifacts/$target/"
    failed=1
  fi
done
exit "$failed"
