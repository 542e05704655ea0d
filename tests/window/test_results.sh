# shellcheck shell=bash
# Sourced by the window test scripts: one line per check, counted in passed and failed.
#
#   pass NAME                 a check that held
#   fail NAME [DETAIL...]     a check that did not, with lines that say why
#   check NAME COMMAND...     runs the command; its output is shown only when it fails

passed=0
failed=0

pass() {
    echo "PASS $1"
    passed=$((passed + 1))
}

fail() {
    echo "FAIL $1"
    shift
    [ $# -eq 0 ] || printf '  %s\n' "$@"
    failed=$((failed + 1))
}

check() {
    local name=$1 output
    shift
    if output=$("$@" 2>&1); then pass "$name"; else fail "$name" "$output"; fi
}
