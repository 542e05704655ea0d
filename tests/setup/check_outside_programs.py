#!/usr/bin/python3
"""Every outside program that the test stages ran must come from a Debian package that one of the
project's scripts installs (through scripts/ensure_packages.sh), so that a fresh machine gets it.
A machine that already has everything would hide a missing install step; this check would not.

    tests/setup/check_outside_programs.py [--scripts DIR] LOG...

Each LOG is what program_log.c wrote while one stage ran (the stage is the file's name without
.log): every program that the stage's processes started, with the files that started them. A
program that no stage ran is never judged, whatever the machine has on PATH or the code's words say.

Each program is judged by the Debian package that holds it (dpkg -S): it passes when that package
is part of every Debian system (Essential, or Priority required: what the smallest debootstrap
system has) or when a script installs it, by name or as a dependency of a package it names. The
scripts are those under DIR (default: this repository), and their own files are not judged. A
program that a packaged program runs where the machine has it, from a package that the caller's
package only recommends or suggests, is that package's choice: a fresh machine goes without.

A program from no package that is still there (a Python of pyenv, a Node of nvm) is judged by the
packaged program of the same name in /usr/bin or /bin, which is what a fresh machine runs; what it
runs is judged as ever, but for its own machinery, as unpackaged as itself. One that is gone by now
was a test's own, made for the run. The programs in outside_programs.txt beside this file are run
only where the machine has them, and so is what they run.
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
OPTIONAL_LIST = os.path.join(HERE, "outside_programs.txt")
PACKAGED_DIRS = ["/usr/bin", "/bin", "/usr/sbin", "/sbin", "/usr/games"]
PACKAGE_NAME = re.compile(r"[a-z0-9][a-z0-9+.-]+")
ARRAY = r"(?<![\w$])(?:{})\+?=\(([^)]*)\)"
ENSURE = re.compile(r"ensure_packages\.sh\S*((?:\\\n|[^\n|;&)])*)")


def read_optional():
    names = set()
    with open(OPTIONAL_LIST, encoding="utf-8") as text:
        for line in text:
            fields = line.split("#", 1)[0].split(None, 1)
            if fields:
                names.add(fields[0])
    return names


def script_files(root):
    for directory, subdirectories, files in os.walk(root):
        at_top = directory == root
        subdirectories[:] = [d for d in subdirectories
                             if d not in (".git", "node_modules") and not (at_top and d.startswith("build"))]
        for name in files:
            path = os.path.join(directory, name)
            extension = os.path.splitext(name)[1]
            if extension in (".sh", ".bash"):
                yield path
            elif not extension:
                with open(path, "rb") as file:
                    if file.read(2) == b"#!":
                        yield path


def named_packages(root):
    """The packages that the scripts' ensure_packages.sh calls name."""
    packages = set()
    for path in script_files(root):
        with open(path, encoding="utf-8", errors="replace") as file:
            text = re.sub(r"(^|\s)#.*", r"\1", file.read())
        for call in ENSURE.findall(text):
            packages |= expand(call.replace("\\\n", " ").split(), text, set())
    return packages


def expand(arguments, text, arrays_used):
    """Package names among the arguments, with bash arrays of the same file ("${name[@]}") taken as
    every value that any assignment in the file gives them."""
    packages = set()
    for argument in arguments:
        reference = re.fullmatch(r'"?\$\{?(\w+)(?:\[@\])?\}?"?', argument)
        if reference and reference.group(1) not in arrays_used:
            arrays_used.add(reference.group(1))
            for values in re.findall(ARRAY.format(re.escape(reference.group(1))), text):
                packages |= expand(values.split(), text, arrays_used)
        elif PACKAGE_NAME.fullmatch(argument):
            packages.add(argument)
    return packages


class Packages:
    """What dpkg knows of the installed packages."""

    def __init__(self):
        fields = ("${Package}\t${Essential}\t${Priority}\t${Provides}\t${Pre-Depends}, ${Depends}\t"
                  "${Recommends}, ${Suggests}\t${db:Status-Abbrev}\n")
        output = subprocess.run(["dpkg-query", "-W", "-f=" + fields], check=True, capture_output=True, text=True).stdout
        self.always, self.depends, self.wanted, self.providers, self.provides = set(), {}, {}, {}, {}
        for line in output.splitlines():
            package, essential, priority, provides, depends, wanted, status = line.split("\t")
            if not status.startswith("ii"):
                continue
            if essential == "yes" or priority == "required":
                self.always.add(package)
            self.depends[package] = [[self.bare(a) for a in group.split("|")] for group in depends.split(",") if group.strip()]
            self.wanted[package] = {self.bare(a) for group in wanted.split(",") for a in group.split("|") if a.strip()}
            self.provides[package] = {self.bare(name) for name in provides.split(",") if name.strip()}
            for name in self.provides[package]:
                self.providers.setdefault(name, []).append(package)

    @staticmethod
    def bare(relation):
        return re.sub(r"[:(\[].*", "", relation.strip()).strip()

    def installed(self, name):
        return [name] if name in self.depends else self.providers.get(name, [])

    def closure(self, names):
        """What installing names brings: each dependency's first choice, or the one installed here."""
        seen, todo = set(), [p for name in names for p in self.installed(name)]
        while todo:
            package = todo.pop()
            if package in seen:
                continue
            seen.add(package)
            for alternatives in self.depends.get(package, []):
                for alternative in alternatives:
                    chosen = self.installed(alternative)
                    if chosen:
                        todo.extend(chosen)
                        break
        return seen

    def optional_for(self, package, helper):
        """Whether package, or what it depends on, only recommends or suggests helper."""
        names = {helper} | self.provides.get(helper, set())
        return any(self.wanted.get(p, set()) & names for p in self.closure([package]))


def merged_usr_names(path):
    real = os.path.realpath(path)
    names = {path, real}
    for name in (path, real):
        names.add(name[4:] if name.startswith("/usr/") else "/usr" + name)
    return names


def packages_of(paths):
    """path -> the package that holds it under any name that merged /usr gives it, for those that
    a package holds."""
    names = {path: merged_usr_names(path) for path in paths}
    owner = {}
    everything = sorted(set().union(*names.values())) if names else []
    for start in range(0, len(everything), 500):
        result = subprocess.run(["dpkg", "-S", *everything[start:start + 500]], capture_output=True, text=True)
        for line in result.stdout.splitlines():
            if line.startswith("diversion") or ": " not in line:
                continue
            package, name = line.split(": ", 1)
            owner.setdefault(name, package.split(":")[0].split(",")[0].strip())
    return {path: owner[name] for path, candidates in names.items() for name in sorted(candidates) if name in owner}


def read_logs(logs):
    """(stage, program, callers from the nearest up) for each line of the logs."""
    runs = []
    for log in logs:
        stage = os.path.splitext(os.path.basename(log))[0]
        with open(log, encoding="utf-8", errors="replace") as text:
            for line in text:
                fields = [os.path.normpath(field) for field in line.rstrip("\n").split("\t") if field]
                if fields:
                    runs.append((stage, fields[0], tuple(fields[1:])))
    return runs


def main():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("--scripts", default=REPO)
    arguments.add_argument("logs", nargs="+")
    options = arguments.parse_args()
    root = os.path.realpath(options.scripts)
    optional = read_optional()
    runs = read_logs(options.logs)
    packages = Packages()
    brought = packages.closure(named_packages(root))

    paths = {program for _, program, _ in runs} | {caller for _, _, callers in runs for caller in callers}
    roots = {root + os.sep, REPO + os.sep}
    ours = {path for path in paths if any(name.startswith(tuple(roots)) for name in (path, os.path.realpath(path)))}
    owner = packages_of(paths - ours)
    copies = {}

    def packaged_copy(name):
        if name not in copies:
            candidates = [os.path.join(d, name) for d in PACKAGED_DIRS if os.access(os.path.join(d, name), os.X_OK)]
            found = packages_of(candidates)
            copies[name] = next(((path, found[path]) for path in candidates if path in found), (None, None))
        return copies[name]

    def machines_own(path):
        return path not in ours and path not in owner and os.path.exists(path)

    def left_to_its_caller(program, caller):
        """Whether what program runs is no concern of the scripts: it is run only where installed,
        or it is an optional helper of its caller."""
        if program in ours or program not in owner:
            return os.path.basename(program) in optional
        package = owner[program]
        return (package not in packages.always and package not in brought and caller in owner
                and packages.optional_for(owner[caller], package))

    verdicts, passed_over = {}, set()
    for stage, program, callers in runs:
        chain = list(reversed((program,) + callers))
        if any(left_to_its_caller(chain[i], chain[i - 1] if i else None) for i in range(len(chain))):
            passed_over.add(program)
            continue
        if program in ours or (program not in owner and not os.path.exists(program)):
            continue
        # What the machine's own programs run that is no more packaged than they are is their own
        # machinery (pyenv's, say), of which a fresh machine has no need.
        if machines_own(program) and not packaged_copy(os.path.basename(program))[1] and any(map(machines_own, callers)):
            continue
        verdict = verdicts.setdefault(program, {"stages": set(), "caller": callers[0] if callers else "?"})
        verdict["stages"].add(stage)

    passed = failed = 0
    judged = {}
    for program, verdict in sorted(verdicts.items()):
        caller = verdict["caller"]
        shown = next((os.path.relpath(caller, r) for r in (REPO, root) if caller.startswith(r + os.sep)), caller)
        where = f"run in {', '.join(sorted(verdict['stages']))} by {shown}"
        name, note = os.path.basename(program), ""
        package = owner.get(program)
        if not package:
            copy, package = packaged_copy(name)
            if not package:
                print(f"FAIL {program} ({where}): from no Debian package, and there is no packaged {name} in "
                      f"{' or '.join(PACKAGED_DIRS)}: a fresh machine has none")
                failed += 1
                continue
            note = f" ({program} here is from no package)"
            program = copy
        if package in packages.always:
            judged.setdefault(("always", package), []).append(program + note)
        elif package in brought:
            judged.setdefault(("brought", package), []).append(program + note)
        else:
            print(f"FAIL {program} ({where}): from the package {package}, which no script installs{note}")
            failed += 1
    how = {"always": "on every Debian system", "brought": "installed by the scripts"}
    for (kind, package), programs in sorted(judged.items()):
        print(f"ok   {package}: {how[kind]}: {', '.join(sorted(set(programs)))}")
        passed += 1
    if passed_over:
        print(f"passed over, as run only where installed or as an optional helper of the package that runs them "
              f"(and what they run): {', '.join(sorted(passed_over))}")
    stages = sorted({stage for stage, _, _ in runs} | {os.path.splitext(os.path.basename(log))[0] for log in options.logs})
    print(f"programs: {passed} passed, {failed} failed, of the stages {', '.join(stages)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
