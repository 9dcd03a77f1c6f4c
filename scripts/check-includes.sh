#!/usr/bin/env bash
# The include blocks of the program's files stand in one order: a .cpp's own header first, then the
# standard headers, then the project's headers, each group sorted. clang-format (.clang-format) sorts
# and regroups them; only the lines from the first to the last include of a file are given to it, so
# the rest of the code keeps its hand formatting. With --fix the files are rewritten in place;
# otherwise every file out of order is printed and the check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = "--fix" ] && fix=1
format="$(command -v clang-format-14 || command -v clang-format || true)"
[ -n "$format" ] || { echo "check-includes: clang-format is not installed"; exit 1; }

bad=0
while IFS= read -r -d '' f; do
  # The include block: from the first include, the run of include and blank lines that follows it.
  read -r first last < <(awk '
    /^#include/ { if (!first) first = NR; if (!done) last = NR; next }
    /^[ \t]*$/ { next }
    first { done = 1 }
    END { print first + 0, last + 0 }' "$f")
  ((first)) || continue
  if ((fix)); then
    "$format" -i --lines="$first:$last" "$f"
  elif ! "$format" --lines="$first:$last" "$f" | cmp -s - "$f"; then
    echo "$f: includes out of order"
    bad=$((bad + 1))
  fi
done < <(find platform base engine problems team_matches lessons table shell app \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if ((bad)); then
  echo "check-includes: $bad files have includes out of order (scripts/check-includes.sh --fix sorts them)"
  exit 1
fi
((fix)) || echo "check-includes: every include block is in order"
