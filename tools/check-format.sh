#!/usr/bin/env bash
# Checks that C++ sources are laid out as the repository's .clang-format says: every tracked
# .cpp and .h file, or only the files named. Exits 1 and names each file that differs.
#   tools/check-format.sh [--fix] [FILE...]
# --fix rewrites the files in place instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
style="$root/.clang-format"

# The layout differs between clang-format releases; the tree is kept in Debian 12's, release 14.
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "check-format: clang-format is not installed (Debian package clang-format)" >&2
  exit 2
fi

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi

files=()
if [ $# -gt 0 ]; then
  files=("$@")
elif git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' file; do
    files+=("$root/$file")
  done < <(git -C "$root" ls-files -z -- '*.cpp' '*.h')
else
  while IFS= read -r -d '' file; do
    files+=("$file")
  done < <(find "$root" -path "$root/build" -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
fi

if [ "$fix" -eq 1 ]; then
  "$formatter" --style="file:$style" -i "${files[@]}"
  exit 0
fi

bad=0
for file in "${files[@]}"; do
  if [ ! -f "$file" ]; then
    echo "check-format: no such file: $file" >&2
    exit 2
  fi
  if ! "$formatter" --style="file:$style" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "check-format: $file is not formatted (tools/check-format.sh --fix $file)"
    bad=1
  fi
done
if [ "$bad" -eq 0 ]; then
  echo "check-format: ${#files[@]} files formatted as .clang-format says"
fi
exit "$bad"
