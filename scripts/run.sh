#!/usr/bin/env bash
# Builds the program and starts it in the bundled courseware folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" -j"$(nproc)" --target dealcraft
cd "$here/courseware"
exec "$here/build/dealcraft"
