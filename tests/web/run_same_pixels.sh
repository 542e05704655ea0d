#!/usr/bin/env bash
# The pattern, the colour key and a 3D frame of SETS wave sets (extremes first, then random ones),
# drawn by the native build and by the browser build under Node: every pixel the same.
#
#   tests/web/run_same_pixels.sh [SETS]    default 300
#
# Builds wave_same_pixels in the release build (build/) and in the browser build (build-web/cmake/).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
sets=${1:-300}
"$root/scripts/build.sh" release wave_same_pixels
"$root/scripts/build.sh" web wave_same_pixels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/build/tests/web/same_pixels/wave_same_pixels" "$sets" >"$work/native.txt"
node "$root/build-web/cmake/tests/web/same_pixels/wave_same_pixels.js" "$sets" >"$work/browser.txt"
name="$sets wave sets: the pattern, colour key and 3D frame of the browser build equal the native build's"
if [ "$(wc -l <"$work/native.txt")" -eq "$sets" ] && cmp -s "$work/native.txt" "$work/browser.txt"; then
    echo "PASS: $name"
    echo "same pixels: 1 passed, 0 failed"
    exit 0
fi
echo "FAIL: $name"
# Each set that differs, and in which pictures by how many pixels.
diff "$work/native.txt" "$work/browser.txt" | sed -n 's/^< \([0-9]*\) .*/\1/p' | head -n 5 | while read -r set; do
    "$root/build/tests/web/same_pixels/wave_same_pixels" --set "$set" >"$work/native-set.txt"
    node "$root/build-web/cmake/tests/web/same_pixels/wave_same_pixels.js" --set "$set" >"$work/browser-set.txt"
    paste -d' ' "$work/native-set.txt" "$work/browser-set.txt" | awk -v set="$set" '
        NF == 2 && length($1) < 20 { picture = $1; next }
        { for (x = 0; x < 320; ++x) if (substr($1, 2 * x + 1, 2) != substr($2, 2 * x + 1, 2)) ++differ[picture] }
        END { for (p in differ) printf "  set %s: %d pixels of the %s differ\n", set, differ[p], p }'
done
echo "same pixels: 0 passed, 1 failed"
exit 1
