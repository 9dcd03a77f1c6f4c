#!/usr/bin/env bash
# Builds the fuzz programs (tests/fuzz/*_fuzz.cpp) with clang in build-fuzz, runs each once over its
# seeds, then fuzzes each for SECONDS (default 300). Fails on any crash, leak, hang or sanitizer report
# and prints the input that caused it.
#
#   scripts/fuzz.sh [SECONDS] [NAME...]      e.g. scripts/fuzz.sh 3600 debug_config
#
# Inputs found along the way are kept in build-fuzz/fuzz-work/<name>/corpus for the next run; a crash
# input belongs in tests/fuzz/corpus/<name>/ once the reader is mended.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
shift || true
jobs="${JOBS:-$(nproc)}"
build="$here/build-fuzz"

"$here/scripts/install-deps.sh"
source "$here/scripts/sanitizer-env.sh"

if command -v clang-14 >/dev/null && command -v clang++-14 >/dev/null; then
  cc=clang-14 cxx=clang++-14
else
  cc=clang cxx=clang++
fi
CC="$cc" CXX="$cxx" cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEALCRAFT_FUZZ=ON >/dev/null
cmake --build "$build" -j"$jobs"

hex_dump() {
  echo "fuzz: input $(basename "$1") ($(stat -c %s "$1") bytes), reproduce with: $2 $1"
  od -A x -t x1z -v "$1" | head -n 256
}

# The seeds and the regression inputs among them, once each.
rm -f "$build/tests/fuzz/"*-{crash,leak,timeout,oom}-*
if ! ctest --test-dir "$build" --output-on-failure -j"$jobs"; then
  for f in "$build/tests/fuzz/"*-{crash,leak,timeout,oom}-*; do
    [ -e "$f" ] || continue
    name="$(basename "$f")"
    hex_dump "$f" "$build/tests/fuzz/${name%%-*}_fuzz"
  done
  echo "fuzz: FAILED on the seeds" >&2
  exit 1
fi

names=()
bins=()
while IFS=$'\t' read -r name bin; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ]; then
    wanted=0
    for n in "$@"; do [ "$n" = "$name" ] && wanted=1; done
    [ $wanted -eq 1 ] || continue
  fi
  names+=("$name")
  bins+=("$bin")
done < "$build/fuzz_targets.txt"
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz: no fuzz programs${1:+ named $*}" >&2
  exit 1
fi

failed=()
summary=()
for i in "${!names[@]}"; do
  name="${names[$i]}"
  bin="${bins[$i]}"
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus" "$work/artifacts"
  rm -f "$work/artifacts/"*
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=1
        -artifact_prefix="$work/artifacts/")
  [ -f "$here/tests/fuzz/$name.dict" ] && args+=(-dict="$here/tests/fuzz/$name.dict")
  dirs=("$work/corpus")
  [ -d "$here/tests/fuzz/corpus/$name" ] && dirs+=("$here/tests/fuzz/corpus/$name")

  echo "fuzz: $name for ${seconds} s"
  log="$work/fuzz.log"
  set +e
  (cd "$work" && "$bin" "${args[@]}" "${dirs[@]}") >"$log" 2>&1
  rc=$?
  set -e

  runs="$(sed -n 's/^Done \([0-9][0-9]*\) runs.*/\1/p' "$log" | tail -n 1)"
  [ -n "$runs" ] || runs="$(sed -n 's/^stat::number_of_executed_units: *\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)"
  [ -n "$runs" ] || runs="?"
  artifacts=("$work/artifacts/"*)
  [ -e "${artifacts[0]}" ] || artifacts=()
  reported=0
  grep -qE '^==[0-9]+== ?ERROR|^SUMMARY: [A-Za-z]*Sanitizer|runtime error:' "$log" && reported=1

  if [ $rc -eq 0 ] && [ $reported -eq 0 ] && [ ${#artifacts[@]} -eq 0 ]; then
    echo "fuzz: $name: $runs executions, no failures"
    summary+=("$(printf '%-24s %12s  ok' "$name" "$runs")")
    continue
  fi

  failed+=("$name")
  summary+=("$(printf '%-24s %12s  FAILED' "$name" "$runs")")
  echo "fuzz: $name FAILED (exit $rc) after $runs executions; the report:"
  start="$(grep -nE '^==[0-9]+== ?ERROR|runtime error:' "$log" | head -n 1 | cut -d: -f1)"
  sed -n "${start:-1},\$p" "$log" | head -n 150
  for f in "${artifacts[@]}"; do hex_dump "$f" "$bin"; done
done

echo "fuzz: executions per program (${seconds} s each)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}" >&2
  exit 1
fi
