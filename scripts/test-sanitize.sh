#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and runs the
# whole suite there, headless. Any sanitizer report fails the test that caused it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$here/scripts/install-deps.sh"
source "$here/scripts/sanitizer-env.sh"
cmake -S "$here" -B "$here/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEALCRAFT_SANITIZE=ON
cmake --build "$here/build-asan" -j"$jobs"
ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs"
