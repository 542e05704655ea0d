#!/usr/bin/env bash
# Remakes the README's pictures and its animated GIF (twice the screen's size, about 1.4 MB) from
# docs/tour.keys with the headless build, and the gallery of examples: docs/examples/NAME.png, the
# pattern of each examples/NAME.keys (the browser's list of examples shows them too), and
# docs/examples/NAME-view.png, the wave view its header names.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh program
build-program/wave-simulator --play docs/tour.keys --shots docs/screens --gif docs/screens/tour.gif --gif-scale 2
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
scripts/example_shots.sh build-program/wave-simulator "$shots"
rm -rf docs/examples
mkdir -p docs/examples
for example in examples/*.keys; do
    name=$(basename "$example" .keys)
    cp "$shots/$name.png" docs/examples/
    if [[ -f $shots/$name-view.png ]]; then cp "$shots/$name-view.png" docs/examples/; fi
done
# The wave view of two-sources, at the size of a small window: the editor over the moving view, and
# the still and steady views of the pattern that the gallery shows.
rm -rf docs/view
mkdir -p docs/view
for look in moving still steady; do
    { cat examples/two-sources.keys; echo "<idle> <shot editor> <esc> <shot pattern>"; } |
        build-program/wave-simulator --play - --shots "$shots/view-$look" --view "$look" --view-time 0.5 \
            --view-size 480x360
done
cp "$shots/view-moving/editor-view.png" docs/view/two-sources-editor-moving.png
cp "$shots/view-still/pattern-view.png" docs/view/two-sources-still.png
cp "$shots/view-steady/pattern-view.png" docs/view/two-sources-steady.png
# Wave 2 of two-sources moved round a square with the moving view on, as a GIF of the view films it.
{
    cat examples/two-sources.keys
    echo "<wait 3> <idle>*30"
    for key in left up right down; do for _ in {1..10}; do echo "<$key> <idle>*6"; done; done
    echo "<idle>*30"
} | build-program/wave-simulator --play - --gif docs/view/two-sources-moved.gif --view moving --view-size 480x360
