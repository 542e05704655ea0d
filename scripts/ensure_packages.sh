#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet: with apt-get
# directly as root, else through sudo. Where neither can work it prints the apt-get line to run and
# fails.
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
# A fresh machine's package lists may be empty or old.
"${as_root[@]}" apt-get update -qq >/dev/null || true
"${as_root[@]}" $install_line >/dev/null
