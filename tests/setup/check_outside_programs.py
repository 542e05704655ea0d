#!/usr/bin/python3
"""Every outside program that the project's scripts and tests run must come from a Debian package
that one of its scripts installs (through scripts/ensure_packages.sh), so that a fresh machine gets
it. A machine that already has everything would hide a missing install step; this check would not.

    tests/setup/check_outside_programs.py

The programs are listed in outside_programs.txt beside this file. For each one it finds the file
that PATH resolves it to and the package that holds that file (dpkg -S), and fails, naming both,
unless that package is part of every Debian system (Essential, or Priority required: what the
smallest debootstrap system has) or a script installs it, by name or as a dependency of a package it
names. A program that PATH finds outside any package (a Python of pyenv, a Node of nvm) is judged by
the packaged copy in /usr/bin or /bin: that copy is what a fresh machine gets; without one it fails.

So that the list cannot fall behind, every word of the scripts' code that they run as a command
and that names a program on this machine from a package outside the always-there ones must be in
the list, and every listed entry must still appear in a script (comments left out; of C++ files
only the string literals of statements that run a command: std::system, popen, exec, or a variable
named for a command). A word runs as a command where a shell line begins with it (after a pipe,
;, &&, $(, then, timeout N and the like), after COMMAND in CMake, or first in a string of Python or
JavaScript. A program on PATH that comes from no package and has no packaged copy (a user's own
script named like a word of the code) is no program a script could install, and is passed over.
Run it after the scripts have installed what they install: a program that is not on the machine
cannot be looked up.
"""
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
LIST = os.path.join(HERE, "outside_programs.txt")
PACKAGED_DIRS = ["/usr/bin", "/bin", "/usr/sbin", "/sbin", "/usr/games"]
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_.+-]+")
PACKAGE_NAME = re.compile(r"[a-z0-9][a-z0-9+.-]+")
ARRAY = r"(?<![\w$])(?:{})\+?=\(([^)]*)\)"
ENSURE = re.compile(r"ensure_packages\.sh\S*((?:\\\n|[^\n|;&)])*)")
PROGRAM_PATH = re.compile(r"/(?:usr/)?s?bin/([A-Za-z0-9_.+-]+)")
RUNS_COMMAND = re.compile(r"\b(?:system|popen|exec[lv]p?e?|posix_spawnp?)\s*\(|\b\w*[cC]ommand\w*\b")
SHELL_BREAK = re.compile(r"\|\||&&|\$\(|[|;&(){}`\n]")
# What may stand before a command's own name on a shell line.
SHELL_PREFIX = {"if", "then", "else", "elif", "while", "until", "do", "!", "time", "exec", "command", "env", "nice",
                "nohup", "setsid", "stdbuf", "sudo", "timeout", "xargs", "unshare"}
CMAKE_COMMAND = re.compile(r"\bCOMMAND\s+\"?([^\s\")]+)")
FIRST_IN_STRING = re.compile(r"""["'`]\s*([A-Za-z_][A-Za-z0-9_.+-]+)""")
BASH_BUILTINS = set(subprocess.run(["bash", "-c", "compgen -b -k"], check=True, capture_output=True,
                                   text=True).stdout.split())


def read_list():
    """name -> (kind, detail): kind is 'run', 'via' (detail: the tool that runs it), 'optional' or 'word'."""
    entries = {}
    with open(LIST, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            name, kind = fields[0], fields[1] if len(fields) > 1 else "run"
            if kind not in ("run", "via", "optional", "word") or (kind == "via") != (len(fields) == 3) or len(fields) > 3:
                sys.exit(f"{LIST}:{number}: want NAME [via TOOL | optional | word]")
            entries[name] = (kind, fields[2] if kind == "via" else "")
    return entries


def project_files():
    for directory, subdirectories, files in os.walk(REPO):
        at_top = directory == REPO
        subdirectories[:] = [d for d in subdirectories
                             if d not in (".git", "node_modules") and not (at_top and d.startswith("build"))]
        for name in files:
            yield os.path.join(directory, name)


def language(path):
    """How comments are written in path, 'literals' for C++, or None for a file that runs nothing."""
    name = os.path.basename(path)
    extension = os.path.splitext(name)[1]
    if name == "CMakeLists.txt" or extension in (".sh", ".bash", ".py", ".cmake"):
        return "hash"
    if extension in (".js", ".mjs", ".cjs"):
        return "slash"
    if extension == ".json" and name != "package-lock.json":
        return "plain"
    if extension in (".cpp", ".h", ".hpp"):
        return "literals"
    if not extension:
        with open(path, "rb") as file:
            return "hash" if file.read(2) == b"#!" else None
    return None


def shell_commands(text):
    """The words that begin a command on the shell lines of text."""
    commands = set()
    for piece in SHELL_BREAK.split(text.replace("\\\n", " ")):
        for token in piece.split():
            token = token.strip("\"'")
            if re.fullmatch(r"\w+=\S*|-\S*|[0-9.]+[smhd]?", token) or token in SHELL_PREFIX:
                continue
            commands.add(os.path.basename(token))
            break
    return commands


def command_words(text, kind, path):
    """The words of code that it runs as commands, as far as they can be told."""
    extension = os.path.splitext(path)[1]
    if os.path.basename(path) == "CMakeLists.txt" or extension == ".cmake":
        return set(CMAKE_COMMAND.findall(text))
    if extension == ".py" or kind in ("slash", "plain"):
        return set(FIRST_IN_STRING.findall(text)) | (shell_commands(text) if kind == "plain" else set())
    return shell_commands(text)


def code_words(path, kind):
    """The words of path's code, those of them that it runs as commands, and the packages that its
    ensure_packages.sh calls name."""
    with open(path, encoding="utf-8", errors="replace") as file:
        text = file.read()
    if kind == "hash":
        text = re.sub(r"(^|\s)#.*", r"\1", text)
    elif kind == "slash":
        text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
        text = re.sub(r"(^|\s)//.*", r"\1", text)
    elif kind == "literals":
        text = re.sub(r"/\*.*?\*/|//[^\n]*", " ", text, flags=re.S)
        commands = [statement for statement in text.split(";") if RUNS_COMMAND.search(statement)]
        text = " ".join(re.findall(r'"((?:[^"\\\n]|\\.)*)"', " ".join(commands)))
    packages, arrays_used = set(), set()
    for call in ENSURE.findall(text):
        packages |= expand(call.replace("\\\n", " ").split(), text, arrays_used)
    # Package names are no commands, and bash's own commands are not the programs of the same names,
    # unless named by their paths.
    commands = ENSURE.sub(" ", text)
    for name in arrays_used:
        commands = re.sub(ARRAY.format(re.escape(name)), " ", commands)
    words = {word.rstrip(".-") for word in WORD.findall(commands)} - BASH_BUILTINS
    paths = set(PROGRAM_PATH.findall(commands))
    run = (command_words(commands, kind, path) - BASH_BUILTINS) | paths
    return words | paths, run, packages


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
        fields = "${Package}\t${Essential}\t${Priority}\t${Provides}\t${Pre-Depends}, ${Depends}\t${db:Status-Abbrev}\n"
        output = subprocess.run(["dpkg-query", "-W", "-f=" + fields], check=True, capture_output=True, text=True).stdout
        self.always, self.depends, self.providers = set(), {}, {}
        for line in output.splitlines():
            package, essential, priority, provides, depends, status = line.split("\t")
            if not status.startswith("ii"):
                continue
            if essential == "yes" or priority == "required":
                self.always.add(package)
            self.depends[package] = [[self.bare(a) for a in group.split("|")] for group in depends.split(",") if group.strip()]
            for name in provides.split(","):
                if name.strip():
                    self.providers.setdefault(self.bare(name), []).append(package)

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


def package_of(path):
    """The package that holds path, under any name that merged /usr gives it; None if none."""
    real = os.path.realpath(path)
    candidates = {path, real}
    for name in (path, real):
        if name.startswith("/usr/"):
            candidates.add(name[4:])
        else:
            candidates.add("/usr" + name)
    result = subprocess.run(["dpkg", "-S", *sorted(candidates)], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if not line.startswith("diversion"):
            return line.split(":", 1)[0].split(",")[0].strip()
    return None


def packaged_copy(name):
    for directory in PACKAGED_DIRS:
        path = os.path.join(directory, name)
        if os.access(path, os.X_OK):
            package = package_of(path)
            if package:
                return path, package
    return None, None


def main():
    entries = read_list()
    named, words_in, run_in = set(), {}, {}
    for path in project_files():
        kind = language(path)
        if kind:
            words, run, packages_named = code_words(path, kind)
            named |= packages_named
            for word in words:
                words_in.setdefault(word, os.path.relpath(path, REPO))
            for word in run:
                run_in.setdefault(word, os.path.relpath(path, REPO))
    packages = Packages()
    brought = packages.closure(named)
    passed = failed = 0

    def report(ok, line):
        nonlocal passed, failed
        print(("ok   " if ok else "FAIL ") + line)
        passed, failed = passed + ok, failed + (not ok)

    # Commands of the code that are programs here, from packages a machine may lack, must be listed.
    resolved = {word: shutil.which(word) for word in run_in if word not in entries}
    for word, path in sorted(resolved.items()):
        if not path:
            continue
        package = package_of(path)
        if not package:
            path, package = packaged_copy(word)
            if not package:
                print(f"skip {word}: {run_in[word]} runs it, but the one on PATH comes from no package "
                      "and none is packaged here: this machine's own, no program a script could install")
                continue
        if package not in packages.always:
            report(False, f"{word}: {run_in[word]} runs it, and it is {path} (from {package}), "
                          f"but {os.path.relpath(LIST, REPO)} does not list it")
    for name, (kind, detail) in sorted(entries.items()):
        if kind != "via" and name not in words_in:
            report(False, f"{name}: listed as {kind}, but no script names it any more")
            continue
        if kind in ("word", "optional"):
            continue
        how = f"run by {detail}" if kind == "via" else f"named in {words_in[name]}"
        path = shutil.which(name)
        if not path:
            report(False, f"{name} ({how}): not on this machine, so its package cannot be told; "
                          "the scripts that run it should have installed it")
            continue
        package, note = package_of(path), ""
        if not package:
            copy, package = packaged_copy(name)
            if not package:
                report(False, f"{name} ({how}): {path} comes from no Debian package, and there is no packaged "
                              f"{name} in {' or '.join(PACKAGED_DIRS)}: a fresh machine may have none")
                continue
            note = f"; {path} on PATH is from no package, a fresh machine gets {copy}"
        if package in packages.always:
            report(True, f"{name}: {package}, on every Debian system{note}")
        elif package in brought:
            report(True, f"{name}: {package}, installed by the scripts{' (named)' if package in named else ''}{note}")
        else:
            report(False, f"{name} ({how}): it comes from the package {package}, which no project script installs{note}")
    print(f"programs: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
