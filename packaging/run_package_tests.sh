#!/usr/bin/env bash
# The package tests: the Debian package built from a build tree, unpacked into a temporary root and
# checked there (the installed program against the build tree's, the desktop entry, the icons, the
# man page, lintian); then the tests of installing Debian packages, and last the check that every
# outside program the test stages ran comes from a Debian package that one of the project's
# scripts installs.
#
#   packaging/run_package_tests.sh [BUILD_DIR]      default: build in the repository
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$repo/build}")
"$repo/scripts/ensure_packages.sh" dpkg-dev file lintian desktop-file-utils man-db python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/pass_fail.sh
source "$repo/tests/support/pass_fail.sh"

echo "== the Debian package, unpacked and checked"
cmake --build "$build" -j"$(nproc)" >/dev/null
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "package: 0 passed, 1 failed"
    exit 1
fi
debs=("$work"/deb/wave-simulator_*.deb)
deb=${debs[0]}
echo "built $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root"
installed=$work/root/usr
version=$(dpkg-deb -f "$deb" Version)

check "the installed program is the package's version" \
    test "$("$installed/bin/wave-simulator" --version)" = "wave-simulator $version"

# The same keys through both binaries: the opening title, the default wave's pattern and its key.
printf '%s\n' '<shot opening> x <esc> <shot pattern> x <shot colour-key> x' >"$work/run.keys"
same_shots() {
    "$installed/bin/wave-simulator" --play "$work/run.keys" --shots "$work/installed-shots" &&
        "$build/wave-simulator" --play "$work/run.keys" --shots "$work/build-shots" &&
        for shot in opening pattern colour-key; do
            cmp "$work/installed-shots/$shot.png" "$work/build-shots/$shot.png" || return 1
        done
}
check "the installed program's headless shots equal the build tree's" same_shots

# The package that holds a file, under any of the names that merged /usr gives it.
package_of() {
    local path candidates
    path=$(realpath "$1")
    candidates=("$1" "$path" "${path#/usr}")
    dpkg -S "${candidates[@]}" 2>/dev/null | grep -v '^diversion' | head -n 1 | sed -E 's/[:,].*//'
}

# Without a display the window cannot open; what the program says then tells whether it found and
# loaded its window module.
window_module_loads() {
    local said status=0
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$installed/bin/wave-simulator" </dev/null 2>&1 >/dev/null) ||
        status=$?
    echo "status $status: $said"
    [ -f "$installed/lib/wave-simulator/wave-simulator-window.so" ] && [ $status -eq 1 ] &&
        [[ $said != *"has no window"* ]]
}
if [ -e "$build/wave-simulator-window.so" ]; then
    check "the installed program loads its installed window module" window_module_loads
fi

installed_binaries() {
    find "$work/root" -type f -exec file {} + | sed -nE 's/^([^:]*): *ELF .*/\1/p'
}

# Every library an installed binary loads must come from a package the package depends on.
declared_libraries() {
    local depends file library path package
    depends=$(dpkg-deb -f "$deb" Depends | sed -E 's/ *\([^)]*\)//g; s/ *, */\n/g')
    echo "Depends: $(tr '\n' ' ' <<<"$depends")"
    while IFS= read -r file; do
        for library in $(objdump -p "$file" | sed -nE 's/^ *NEEDED +//p'); do
            path=$(ldconfig -p | grep -F "$(printf '\t')$library (" | head -n 1 | sed 's/.* => //')
            package=$(package_of "$path")
            grep -qxF "$package" <<<"$depends" || { echo "$file needs $library of ${package:-no package}"; return 1; }
        done
    done < <(installed_binaries)
}
check "the package depends on the package of every library it loads" declared_libraries

check "the desktop entry validates" desktop-file-validate "$installed/share/applications/wave-simulator.desktop"

# The installed binaries name no place of the source tree or the build folder: they find what came
# with them from where they are.
no_build_places() {
    local file
    while IFS= read -r file; do
        if grep -qaF -e "$repo/" -e "$build/" "$file"; then
            echo "$file names $(grep -aoF -e "$repo/" -e "$build/" "$file" | head -n 1)"
            return 1
        fi
    done < <(installed_binaries)
}
check "the installed binaries name no place of the source or build tree" no_build_places

# The installed program finds the examples installed beside it, and none of the build tree's: one
# put in the installed folder alone is listed, and opens in a window (SDL's offscreen one) that types
# its keys, as the record of the run shows.
examples=$installed/share/wave-simulator/examples
printf '# name: zz-installed-only\n# shows: here only\n# waves: 2\nx <space> y <right>*3\n' >"$examples/zz-installed-only.keys"
installed_examples_listed() {
    local listed wanted
    listed=$("$installed/bin/wave-simulator" --example | sed -nE 's/^  ([a-z0-9-]+) .*/\1/p' | sort)
    wanted=$( (cd "$repo/examples" && ls -- *.keys | sed -E 's/\.keys$//'; echo zz-installed-only) | sort)
    [ "$listed" = "$wanted" ] || { echo "listed: $listed"; return 1; }
}
check "the installed program lists the examples of its installed folder" installed_examples_listed
installed_example_opens() {
    local record=$work/example-record.keys pid deadline=$((SECONDS + 30)) typed=1
    XDG_CONFIG_HOME=$work/config SDL_VIDEODRIVER=offscreen "$installed/bin/wave-simulator" --example zz-installed-only \
        --record "$record" --screenshots "$work/pictures" </dev/null >/dev/null 2>"$work/example.log" &
    pid=$!
    # The record keeps the clock between the keys, so that a run of keys may be written one by one.
    until sed -E 's/<clock [0-9.]+> //g' "$record" 2>/dev/null | tr -s '\n ' '  ' |
        grep -qE 'x <space> y (<right>\*3|<right> <right> <right>)'; do
        [ $SECONDS -lt $deadline ] && kill -0 $pid 2>/dev/null || { typed=0; break; }
        sleep 0.1
    done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    [ $typed -eq 1 ] || { echo "record: $(cat "$record" 2>/dev/null)"; cat "$work/example.log"; return 1; }
}
check "the installed program opens an example of its installed folder and types it" installed_example_opens
rm "$examples/zz-installed-only.keys"

# Each desktop action opens an installed example.
desktop_actions_name_examples() {
    local name count=0
    for name in $(sed -nE 's/^Exec=wave-simulator --example ([a-z0-9-]+)$/\1/p' \
        "$installed/share/applications/wave-simulator.desktop"); do
        [ -f "$examples/$name.keys" ] || { echo "no example $name"; return 1; }
        count=$((count + 1))
    done
    [ $count -ge 3 ] || { echo "$count actions open examples"; return 1; }
}
check "the desktop entry's actions open installed examples" desktop_actions_name_examples

icons_sized() {
    local size description
    for size in 48 128 256; do
        description=$(file -b "$installed/share/icons/hicolor/${size}x$size/apps/wave-simulator.png")
        [[ $description == "PNG image data, $size x $size,"* ]] || { echo "${size}x$size: $description"; return 1; }
    done
}
check "the icons are PNG pictures of 48, 128 and 256 pixels in the hicolor theme" icons_sized

man_page=$installed/share/man/man1/wave-simulator.1.gz
check "the man page formats without warnings" \
    test -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1 >/dev/null)"

# Options are added in one place and must reach the others: --help is the source.
options_documented() {
    local option missing=0
    for option in $("$build/wave-simulator" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        zcat "$man_page" | grep -qF -- "${option//-/\\-}" || { echo "$option is not in the man page"; missing=1; }
        grep -qF -- "$option" "$repo/README.md" || { echo "$option is not in the README"; missing=1; }
    done
    return $missing
}
check "every option of --help is in the man page and the README" options_documented

readme_pictures_installed() {
    local doc=$installed/share/doc/wave-simulator picture missing=0
    for picture in $(grep -oE '\]\([^)#]+\.(png|gif)\)' "$doc/README.md" | sed -E 's/^\]\((.*)\)$/\1/' | sort -u); do
        [ -f "$doc/$picture" ] || { echo "$picture is not beside the installed README"; missing=1; }
    done
    return $missing
}
check "the README's pictures are installed beside it" readme_pictures_installed

check "the changelog's latest entry is the package's version" \
    test "$(zcat "$installed/share/doc/wave-simulator/changelog.gz" | head -n 1)" \
    = "wave-simulator ($version) unstable; urgency=medium"

check "apt-get can install the package with its dependencies" apt-get install --simulate "$deb"

# Warnings and notes are shown, and only errors (or lintian failing to run) fail the test.
if lintian --fail-on error --display-info --pedantic "$deb" >"$work/lintian.txt" 2>&1; then
    pass "lintian reports no errors"
    sed -nE 's/^([WIP]: )/  lintian \1/p' "$work/lintian.txt"
else
    fail "lintian reports no errors" "$(cat "$work/lintian.txt")"
fi

echo "package: $passed passed, $failed failed"

# The unpacked package's programs are gone before the check, as a test's own; the check comes last,
# so that it judges the programs of the whole stage.
rm -rf "$work"
setup_status=0
"$repo/tests/setup/run_install_tests.sh" || setup_status=$?
"$repo/tests/setup/run_program_check_tests.sh" || setup_status=$?
[ "$failed" -eq 0 ] && [ "$setup_status" -eq 0 ]
