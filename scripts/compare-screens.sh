#!/usr/bin/env bash
# Renders the screens program's pictures and compares them, pixel by pixel, with a reference folder
# rendered earlier (for example before a change to the drawing code):
#   scripts/compare-screens.sh REFERENCE_DIR [BUILD_DIR]
# Prints every picture that differs (with the count of differing pixels) and exits 1 if any does,
# or if a picture is missing on either side.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
ref="${1:?usage: compare-screens.sh REFERENCE_DIR [BUILD_DIR]}"
build="${2:-$here/build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/screens/dealcraft_screens" "$out" >/dev/null || { echo "screens failed"; exit 1; }
status=0
count=0
for f in "$ref"/*.png; do
    name="$(basename "$f")"
    if [ ! -f "$out/$name" ]; then echo "missing: $name"; status=1; continue; fi
    diff_pixels="$(compare -metric AE "$f" "$out/$name" null: 2>&1)"
    if [ "$diff_pixels" != "0" ]; then echo "differs: $name ($diff_pixels pixels)"; status=1; fi
    count=$((count + 1))
done
for f in "$out"/*.png; do
    [ -f "$ref/$(basename "$f")" ] || { echo "new: $(basename "$f")"; status=1; }
done
[ $status -eq 0 ] && echo "identical: $count pictures"
exit $status
