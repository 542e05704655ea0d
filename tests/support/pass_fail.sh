# shellcheck shell=bash disable=SC2034  # passed and failed are read by the sourcing scripts
# Sourced by test scripts that count their own checks and end with "NAME: N passed, M failed".
#   pass NAME                  counts a check that held
#   fail NAME [DETAIL...]      counts one that did not, the details indented below it
#   check NAME COMMAND...      runs the command; its output is shown only when it fails
passed=0
failed=0

pass() {
    echo "PASS $1"
    passed=$((passed + 1))
}

fail() {
    echo "FAIL $1"
    shift
    [ $# -eq 0 ] || printf '%s\n' "$@" | sed 's/^/  /'
    failed=$((failed + 1))
}

check() {
    local name=$1 output
    shift
    if output=$("$@" 2>&1); then pass "$name"; else fail "$name" "$output"; fi
}
