#!/usr/bin/env bash
# Plays every example of examples/ headless and writes, for each NAME, DIR/NAME.png, the pattern of
# its waves, and DIR/NAME-editor.png, the editor as the example leaves it once the editor's title
# texts have gone (they show for its first 3 seconds): what the window and the page show then; and
# for an example whose header names a view (# view: LOOK, # sources: round), DIR/NAME-view.png, its
# pattern's wave view as the headless --view draws it (and DIR/NAME-editor-view.png).
#
#   scripts/example_shots.sh PROGRAM DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$1
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for example in "$root"/examples/*.keys; do
    name=$(basename "$example" .keys)
    # The editor draws the page it shows at the poll before, so two polls after the wait.
    { cat "$example"; printf '\n<wait 3> <idle>*2 <shot %s-editor> <esc> <shot %s>\n' "$name" "$name"; } >"$work/$name.keys"
    view=()
    look=$(sed -n 's/^# view: \(moving\|steady\)$/\1/p' "$example")
    if [[ -n $look ]]; then
        view=(--view "$look")
        if grep -qx '# sources: round' "$example"; then view+=(--round-sources); fi
    fi
    "$program" --play "$work/$name.keys" --shots "$shots" "${view[@]}"
done
