#!/usr/bin/env bash
# The format check passes a file laid out as .clang-format says and fails one that is not, naming
# it; --fix then makes the second pass.
#   check-format-test.sh CHECKER
set -euo pipefail
checker="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/Good.h" <<'CPP'
#pragma once

namespace tests {

// A well-laid-out file.
inline int twice(int value) { return value * 2; }

}  // namespace tests
CPP
# The same code with a two-space indent and the brace on its own line.
cat > "$work/Bad.h" <<'CPP'
#pragma once

namespace tests {

// A badly laid-out file.
inline int twice(int value)
{
  int result = value * 2;
  return result;
}

}  // namespace tests
CPP

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$checker" "$work/Good.h" >/dev/null || fail "a well-formatted file is rejected"
if output=$("$checker" "$work/Bad.h"); then
  fail "a badly formatted file passes"
fi
grep -q "Bad.h is not formatted" <<<"$output" || fail "the failure does not name the file: $output"
if "$checker" "$work/Good.h" "$work/Bad.h" >/dev/null; then
  fail "one bad file among good ones passes"
fi
"$checker" --fix "$work/Bad.h"
"$checker" "$work/Bad.h" >/dev/null || fail "--fix leaves the file unformatted"
if "$checker" "$work/Missing.h" >/dev/null 2>&1; then
  fail "a missing file passes"
fi
echo "format check: all cases hold"
