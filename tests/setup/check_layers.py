#!/usr/bin/python3
"""The folders keep their layers: every #include "..." of the project's C and C++ sources, and every
link between the project's own CMake targets, goes from a folder to itself or to a folder that
layers.txt beside this file allows. Linking more than a folder may include from would not break the
build, and an include needs no link to resolve (every target sees the project root), so only this
check keeps them.

    tests/setup/check_layers.py

It names the file and line of each include or link that the table does not allow, and fails; it
fails too on a source in a folder that the table does not name, on an include that names no file of
the tree, on an edge listed as being removed that nothing uses any more, and on a README whose
copy of the table (the text block after "The layers:") differs from the file.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
TABLE = os.path.join(HERE, "layers.txt")
README = os.path.join(REPO, "README.md")
BEING_REMOVED = "being removed"
OUTSIDE_THE_PROGRAM = ("tests", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TARGET = re.compile(r"\badd_(?:library|executable)\(\s*([\w-]+)")
LINKS = re.compile(r"\btarget_link_libraries\(\s*([\w-]+)([^)]*)\)")


def read_table():
    """(folder -> allowed folders, (from, to) being removed -> line number, the allowing lines)."""
    allowed, removing, lines = {}, {}, []
    with open(TABLE, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            written = line.rstrip()
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, _, uses = line.partition(":")
            folder = folder.strip()
            if folder == BEING_REMOVED:
                source, arrow, target = uses.partition("->")
                if not arrow:
                    sys.exit(f"{TABLE}:{number}: an edge being removed is written 'from -> to'")
                removing[(source.strip(), target.strip())] = number
            else:
                allowed[folder] = set(uses.split())
                lines.append(written)
    return allowed, removing, lines


def check_readme_copy(lines, faults):
    with open(README, encoding="utf-8") as text:
        readme = text.read().split("\n")
    start = next((number for number, line in enumerate(readme) if line.startswith("The layers:")), None)
    opening = next((number for number in range(start or 0, len(readme)) if readme[number] == "```text"), None)
    if start is None or opening is None:
        faults.append("README.md: no copy of the table (a text block after a paragraph beginning 'The layers:')")
        return
    closing = readme.index("```", opening + 1)
    if readme[opening + 1:closing] != lines:
        faults.append(f"README.md:{opening + 2}: the copy of the table differs from {os.path.relpath(TABLE, REPO)}")


def is_program_folder(folder):
    return folder.split("/")[0] not in OUTSIDE_THE_PROGRAM


def layer_of(path, allowed):
    """The longest folder of the table that holds path, or None."""
    folder = os.path.dirname(path)
    while folder:
        if folder in allowed:
            return folder
        folder = os.path.dirname(folder)
    return None


def may_use(source, target, allowed, removing):
    uses = allowed[source]
    return (target == source or target in uses or ("*" in uses and is_program_folder(target))
            or (source, target) in removing)


def tracked(*patterns):
    listed = subprocess.run(["git", "-C", REPO, "ls-files", "-z", *patterns], check=True, capture_output=True,
                            text=True).stdout
    return [path for path in listed.split("\0") if path]


def check_includes(allowed, removing, used, faults):
    for path in tracked("*.cpp", "*.h", "*.c"):
        source = layer_of(path, allowed)
        if source is None:
            faults.append(f"{path}: in no folder of {os.path.relpath(TABLE, REPO)}")
            continue
        with open(os.path.join(REPO, path), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                # Includes name a path from the project root; a bare name is a file beside this one.
                name = found.group(1)
                included = name if "/" in name else os.path.join(os.path.dirname(path), name)
                if not os.path.isfile(os.path.join(REPO, included)):
                    faults.append(f"{path}:{number}: includes \"{name}\", no file of the tree")
                    continue
                target = layer_of(included, allowed)
                used.add((source, target))
                if target is None or not may_use(source, target, allowed, removing):
                    faults.append(f"{path}:{number}: {source}/ may not include {included}")


def check_links(allowed, removing, used, faults):
    lists = tracked("*CMakeLists.txt")
    texts = {}
    folder_of_target = {}
    for path in lists:
        with open(os.path.join(REPO, path), encoding="utf-8") as text:
            texts[path] = text.read()
        for target in TARGET.findall(texts[path]):
            folder_of_target[target] = os.path.dirname(path)
    for path in lists:
        source = layer_of(path, allowed)
        for links in LINKS.finditer(texts[path]):
            number = texts[path].count("\n", 0, links.start()) + 1
            for name in links.group(2).split():
                if name not in folder_of_target:
                    continue
                target = layer_of(os.path.join(folder_of_target[name], "CMakeLists.txt"), allowed)
                used.add((source, target))
                if source is None or target is None or not may_use(source, target, allowed, removing):
                    faults.append(f"{path}:{number}: {links.group(1)} may not link {name} ({target}/)")


def main():
    allowed, removing, lines = read_table()
    faults, used = [], set()
    check_readme_copy(lines, faults)
    check_includes(allowed, removing, used, faults)
    check_links(allowed, removing, used, faults)
    for (source, target), number in removing.items():
        if (source, target) not in used:
            faults.append(f"{os.path.relpath(TABLE, REPO)}:{number}: nothing uses {source} -> {target} any more; "
                          "delete the line")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layers: FAILED, {len(faults)} faults against {os.path.relpath(TABLE, REPO)}", file=sys.stderr)
        return 1
    print("layers: every include and link between folders is one that the table allows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
