#!/usr/bin/env bash
# The check that every outside program the test stages ran comes from a package that a script
# installs: first over what the stages of this ./test.sh run logged (build-programs/), then on
# small fixture stages, each logged the same way, against a fixture's scripts that install python3
# and a stand-in package. One that says and prints words naming programs, with mailcap installed
# (in a copy of dpkg's database), programs of those names and a python3 like pyenv's planted on
# PATH, must pass, and so must one whose packaged program runs what its package only recommends;
# one that runs a program of a package that no script installs (through that python3, or that
# recommended program itself), or of no package, must fail and name it.
#
#   tests/setup/run_program_check_tests.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check=$repo/tests/setup/check_outside_programs.py
# shellcheck source=tests/support/pass_fail.sh
source "$repo/tests/support/pass_fail.sh"

echo "== every outside program that the stages ran comes from a package that a script installs"
status=0
logs=()
if [ -n "${WAVE_PROGRAM_LOG:-}" ]; then
    for log in "$(dirname "$WAVE_PROGRAM_LOG")"/*.log; do
        [ "$(basename "$log")" = test.log ] || logs+=("$log")
    done
fi
if [ ${#logs[@]} -gt 0 ]; then
    /usr/bin/python3 "$check" "${logs[@]}" || status=$?
else
    echo "skip the stages' programs: not run by ./test.sh, so no stage logged them"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$repo/tests/setup/build_program_log.sh" "$work/logger"
fixture=$work/scripts
mkdir -p "$fixture" "$work/kept"
printf '#!/bin/sh\nscripts/ensure_packages.sh python3 wave-caller\n' >"$fixture/install.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/kept/wave-tool"
chmod +x "$fixture/install.sh" "$work/kept/wave-tool"

# Programs named like the words of the code, from no package, and mailcap, whose edit and print
# are two of them, installed in a copy of dpkg's database; and a python3 of no package that runs
# machinery of its own before the packaged one, as pyenv's does.
planted=$work/planted
mkdir -p "$planted"
for name in edit print project message wave; do
    printf '#!/bin/sh\nexit 0\n' >"$planted/$name"
    chmod +x "$planted/$name"
done
printf '#!/bin/sh\n%s\nexec /usr/bin/python3 "$@"\n' "$work/kept/wave-tool" >"$planted/python3"
printf '#!/bin/sh\n%s\n' "$planted/wave-helper" >"$planted/wave-caller"
printf '#!/bin/sh\nexit 0\n' >"$planted/wave-helper"
chmod +x "$planted/python3" "$planted/wave-caller" "$planted/wave-helper"
admin=$work/dpkg
mkdir -p "$admin/info" "$admin/updates"
cp -s /var/lib/dpkg/info/*.list "$admin/info/"
cp /var/lib/dpkg/info/format "$admin/info/"
cp /var/lib/dpkg/diversions "$admin/" 2>/dev/null || true
# Installed there too: a package that the fixture's scripts install, whose program runs another's
# program, which it only recommends.
stand_in() {
    printf '\nPackage: %s\nStatus: install ok installed\nPriority: optional\nArchitecture: all\n' "$1"
    printf 'Version: 1.0\nMaintainer: nobody\nDescription: stand-in\n'
    [ -z "${2:-}" ] || printf 'Recommends: %s\n' "$2"
}
{
    cat /var/lib/dpkg/status
    stand_in mailcap
    stand_in wave-caller wave-helper
    stand_in wave-helper
} >"$admin/status"
printf '%s\n' "$planted/edit" "$planted/print" >"$admin/info/mailcap.list"
echo "$planted/wave-caller" >"$admin/info/wave-caller.list"
echo "$planted/wave-helper" >"$admin/info/wave-helper.list"

# A fixture stage's commands, logged as a stage of its own, then checked against the fixture's
# scripts; passes when the check's verdict and the programs it fails are the ones expected.
fixture_stage() {
    local expected=$1 commands=$2 name said verdict=0
    shift 2
    printf '#!/bin/bash\n%s\n' "$commands" >"$fixture/stage.sh"
    chmod +x "$fixture/stage.sh"
    rm -f "$work/fixture.log"
    PATH="$planted:/usr/bin:/bin" LD_PRELOAD="$work/logger/program_log.so" WAVE_PROGRAM_LOG="$work/fixture.log" \
        WAVE_PROGRAM_CHAIN="$fixture/stage.sh" "$fixture/stage.sh" >/dev/null
    said=$(PATH="$planted:$PATH" DPKG_ADMINDIR=$admin /usr/bin/python3 "$check" --scripts "$fixture" \
        "$work/fixture.log" 2>&1) || verdict=$?
    if [ "$expected" = pass ]; then
        [ $verdict -eq 0 ] || { echo "$said"; return 1; }
        return 0
    fi
    [ $verdict -eq 1 ] || { echo "status $verdict: $said"; return 1; }
    for name in "$@"; do
        grep -q "^FAIL .*/$name " <<<"$said" || { echo "no failure for $name: $said"; return 1; }
    done
    [ "$(grep -c '^FAIL' <<<"$said")" -eq $# ] || { echo "$said"; return 1; }
}

check "the check passes a stage whose words name programs on PATH, mailcap's among them" \
    fixture_stage pass "echo 'Ctrl+Backspace: edit these waves again' >/dev/null
python3 -c 'print(\"project message wave\")'"
check "the check passes what a packaged program runs of a package that it only recommends" \
    fixture_stage pass wave-caller
check "the check fails a stage that runs that recommended program itself" fixture_stage fail wave-helper wave-helper
check "the check fails a stage that runs a program of a package that no script installs" \
    fixture_stage fail "python3 -c 'import subprocess; subprocess.run([\"cmake\", \"--version\"], check=True)'" cmake
check "the check fails a stage that runs a program of no package" \
    fixture_stage fail "$work/kept/wave-tool" wave-tool

echo "program check: $passed passed, $failed failed"
[ $status -eq 0 ] && [ "$failed" -eq 0 ]
