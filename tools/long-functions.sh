#!/usr/bin/env bash
# Lists the functions longer than a limit (80 lines by default, blank lines and comments
# included), longest first, as clang-tidy counts them, from a build's compile_commands.json.
#   tools/long-functions.sh [BUILD_DIR] [LIMIT]      (default build/default, 80)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
limit="${2:-80}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "long-functions: $build/compile_commands.json is missing; configure that build first" >&2
  exit 1
fi
config="{CheckOptions: [{key: readability-function-size.LineThreshold, value: $limit}]}"
git ls-files '*.cpp' |
  xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet --checks='-*,readability-function-size' \
    --config="$config" 2>/dev/null |
  awk -v root="$PWD/" '
    / warning: function / { split($1, at, ":"); name = $4; file = at[1]; line = at[2] }
    / note: [0-9]+ lines including/ { sub(root, "", file); print $3 "\t" file ":" line "\t" name }' |
  sort -u | sort -rn -k1,1
