#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet: with apt-get
# directly as root, else through sudo. Where neither can work it prints the apt-get line to run and
# fails; so does any failure to install, with what apt-get said. The package manager's own settings
# (APT_CONFIG, DPKG_ADMINDIR) say which system it installs into.
set -euo pipefail

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install_line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
else
    echo "wave-simulator needs these Debian packages: ${missing[*]}" >&2
    echo "install them with:  sudo $install_line" >&2
    exit 1
fi
echo "installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# Another apt-get or dpkg may hold the package manager's locks for a while (a fresh machine runs
# its daily apt jobs in its first minutes): wait for them up to 10 minutes, saying what for.
lock_seconds=600
said=$(mktemp)
trap 'rm -f "$said"' EXIT
failed() {
    echo "ensure_packages.sh: $1, so ${missing[*]} could not be installed; apt-get said:" >&2
    grep -E '^(E|W): ' "$said" | sed 's/^/  /' >&2 || tail -n 5 "$said" | sed 's/^/  /' >&2
    exit 1
}
# The first try finds out at once who holds a lock, so that the wait can be told; the next ones
# leave apt-get to wait for dpkg's lock itself, but not every apt-get waits for the package lists'
# lock, so they come every few seconds.
apt_get() {
    local deadline=$((SECONDS + lock_seconds)) timeout=0 waiting waited=
    until "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=$timeout "$@" >"$said" 2>&1; do
        if ! grep -q 'Could not get lock' "$said" || [ $SECONDS -ge $deadline ]; then
            failed "apt-get $1 failed"
        fi
        waiting=$(sed -nE "/^E: Could not get lock/{s/^E: Could not get lock ([^ ]*)\. It is held by (.*[^.])\.*$/\1, which \2 holds/p;q}" "$said")
        [ "$waiting" = "$waited" ] ||
            echo "ensure_packages.sh: waiting up to $((lock_seconds / 60)) minutes for ${waiting:-a lock}" >&2
        waited=$waiting
        sleep 5
        timeout=$((deadline > SECONDS ? deadline - SECONDS : 0))
    done
}
# A fresh machine's package lists may be empty or old.
apt_get update -qq
apt_get install -y --no-install-recommends "${missing[@]}"
