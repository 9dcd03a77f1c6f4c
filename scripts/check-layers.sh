#!/usr/bin/env bash
# The program's folders form a stack (ARCHITECTURE.md): a file may include files of its own folder
# and of the folders below it, never of a folder above it or of the other folder of its level; Qt
# is used by platform/ alone. Prints every include that breaks the stack and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(find platform base engine problems team_matches lessons table shell app \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

bad=0
awk '
  BEGIN {
    split("platform:0 base:1 engine:2 problems:3 team_matches:3 lessons:4 table:5 shell:6 app:7", pairs, " ")
    for (i in pairs) { split(pairs[i], kv, ":"); level[kv[1]] = kv[2] }
  }
  FNR == 1 { from = FILENAME; sub(/\/.*/, "", from) }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    if (index(target, "/") == 0) next
    to = target; sub(/\/.*/, "", to)
    if (!(to in level) || to == from) next
    if (level[to] > level[from]) { printf "%s:%d: %s/ includes %s from %s/, a folder above it\n", FILENAME, FNR, from, target, to; bad = 1 }
    else if (level[to] == level[from]) { printf "%s:%d: %s/ includes %s from %s/, a folder of its own level\n", FILENAME, FNR, from, target, to; bad = 1 }
  }
  /^[ \t]*#[ \t]*include[ \t]*<Q/ && from != "platform" { printf "%s:%d: includes Qt outside platform/\n", FILENAME, FNR; bad = 1 }
  END { exit bad }
' "${files[@]}" || bad=1

if ((bad)); then
  echo "check-layers: includes break the folder stack (see ARCHITECTURE.md)"
  exit 1
fi
echo "check-layers: every include goes down the stack"
