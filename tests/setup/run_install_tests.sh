#!/usr/bin/env bash
# The tests of scripts/ensure_packages.sh, with the real apt-get and dpkg pointed at a scratch
# system of their own (APT_CONFIG, DPKG_ADMINDIR): a folder with its own dpkg database, package
# lists and a local repository of one small package, so that the machine's packages stay as they
# were. While another process holds dpkg's lock, or the package lists' lock (fcntl locks, as apt
# takes them), installing says what it waits for, waits, and installs once the lock is let go; a
# package that cannot be installed, or package lists that cannot be updated, end it with status 1
# and what apt-get said.
#
#   tests/setup/run_install_tests.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
"$repo/scripts/ensure_packages.sh" dpkg-dev python3
# ensure_packages.sh installs directly as root; elsewhere the scratch system is installed into as
# root of a user namespace of its own.
if [ "$(id -u)" -ne 0 ]; then
    exec unshare --map-root-user "$0" "$@"
fi
# shellcheck source=tests/support/pass_fail.sh
source "$repo/tests/support/pass_fail.sh"

echo "== installing waits for the package manager's locks, and says when it fails"
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
scratch=$work/system
mkdir -p "$scratch"/etc/apt/{apt.conf.d,preferences.d,sources.list.d,trusted.gpg.d} \
    "$scratch"/var/lib/apt/lists/partial "$scratch"/var/cache/apt/archives/partial "$scratch"/var/log/apt \
    "$scratch"/var/lib/dpkg/{info,updates,triggers} "$work/repository" "$work/package/DEBIAN" \
    "$work/package/usr/share/wave-fixture"
touch "$scratch/var/lib/dpkg/status"
cp /var/lib/dpkg/info/format "$scratch/var/lib/dpkg/info/"
printf 'Package: wave-fixture\nVersion: 1.0\nArchitecture: all\nMaintainer: nobody <nobody@example.org>\n%s\n' \
    'Description: what the install tests install' >"$work/package/DEBIAN/control"
echo fixture >"$work/package/usr/share/wave-fixture/installed"
dpkg-deb --build --root-owner-group "$work/package" "$work/repository/wave-fixture_1.0_all.deb" >/dev/null
(cd "$work/repository" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
sources="deb [trusted=yes] file:$work/repository ./"
cat >"$work/apt.conf" <<EOF
Dir "$scratch/";
Dir::State::status "$scratch/var/lib/dpkg/status";
DPkg::Options { "--root=$scratch"; };
EOF
export APT_CONFIG=$work/apt.conf DPKG_ADMINDIR=$scratch/var/lib/dpkg

installed() { dpkg-query -W -f='${Status}' wave-fixture 2>/dev/null | grep -q 'install ok installed'; }

# Holds LOCK (a path in the scratch system) as apt and dpkg do, until release.
hold() {
    : >"$work/held"
    python3 -c 'import fcntl, sys, time
lock = open(sys.argv[1], "a")
fcntl.lockf(lock, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(600)' "$scratch/$1" >"$work/held" &
    holder=$!
    until grep -q held "$work/held"; do
        kill -0 $holder 2>/dev/null || { echo "the lock holder ended"; return 1; }
        sleep 0.1
    done
}
release() {
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    holder=
}

# Installs the fixture while LOCK is held: what is said names the lock, the package waits for it,
# and is installed once it is let go.
waits_for() {
    local lock=$1 pid status=0 deadline=$((SECONDS + 120))
    hold "$lock"
    "$repo/scripts/ensure_packages.sh" wave-fixture 2>"$work/said" &
    pid=$!
    until grep -qF "waiting up to 10 minutes for $scratch/$lock, which process $holder (python3) holds" "$work/said"; do
        if ! kill -0 $pid 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            cat "$work/said"
            release
            return 1
        fi
        sleep 0.1
    done
    if installed; then
        echo "installed while $lock was held"
        release
        return 1
    fi
    release
    wait $pid || status=$?
    [ $status -eq 0 ] && installed && [ -f "$scratch/usr/share/wave-fixture/installed" ] ||
        { echo "status $status: $(cat "$work/said")"; return 1; }
}

# Installs PACKAGE and expects status 1 and WORDS among what is said.
fails_saying() {
    local package=$1 words=$2 status=0
    "$repo/scripts/ensure_packages.sh" "$package" 2>"$work/said" || status=$?
    [ $status -eq 1 ] && grep -qF "$words" "$work/said" || { echo "status $status: $(cat "$work/said")"; return 1; }
}

start_clean() {
    echo "$1" >"$scratch/etc/apt/sources.list"
    dpkg --root="$scratch" --purge wave-fixture >/dev/null 2>&1 || true
}

start_clean "$sources"
check "installing waits for dpkg's lock, then installs" waits_for var/lib/dpkg/lock-frontend
start_clean "$sources"
check "installing waits for the package lists' lock, then installs" waits_for var/lib/apt/lists/lock
start_clean "$sources"
check "a package that no list holds ends the install with status 1 and why" \
    fails_saying no-such-fixture "apt-get install failed, so no-such-fixture could not be installed"
start_clean "deb [trusted=yes] file:$work/no-repository ./"
check "package lists that cannot be updated end the install with status 1 and why" \
    fails_saying wave-fixture "apt-get update failed, so wave-fixture could not be installed"

echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
