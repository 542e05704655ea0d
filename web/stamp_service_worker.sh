#!/usr/bin/env bash
# Writes into SITE/service_worker.js the list of the site's files and a version made of their
# contents, so that every build with other files is a new service worker with a cache of its own.
#   web/stamp_service_worker.sh SITE
set -euo pipefail
site=$(cd "$1" && pwd)
worker=$site/service_worker.js
cd "$site"
files=()
while IFS= read -r -d '' file; do
    [ "$file" = service_worker.js ] || files+=("$file")
done < <(find . -maxdepth 1 -type f -printf '%P\0' | sort -z)
version=$(cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' "${files[@]}")
list=${list%, }
sed -i -e "s|\"@VERSION@\"|\"$version\"|" -e "s|\\[\"@FILES@\"\\]|[$list]|" "$worker"
