"""Compiles one header alone (`-fsyntax-only`) and, when it does not compile, names what it lacks.

The build compiles its units on precompiled headers, so a header is otherwise only ever compiled after the headers
a precompiled one happened to hold: one that needs a header it does not include still builds, and fails only in a
build without them (-DKORVEL_PCH=OFF) or once the precompiled set changes. The build runs this script on every
header of src/ and tests/cpp/ (cmake/header_check.cmake, target korvel_header_check, built with the C++ tests): a
header that does not compile alone fails the build, and the failure names the header, the name the compiler did not
know and the include that declares it, then the compiler's first errors. A header without `#pragma once`
(expected/part.h) is a body its includer includes with macros set, not a header of its own: it is not checked.

    python tools/header_check.py HEADER --stamp FILE [--depfile FILE] [--pch HXX=HEADER,...]... -- COMPILER ARGS...

The stamp is written when the header compiles; the depfile lists every file the compile read, so the build checks
a header again only when one of them changes. A header that has read every header a precompiled one (--pch, the
build's own) holds before its first line of code compiles on it: its own lines see the same names, the headers it
holds are checked on their own, and the check takes a fraction of the time.
"""

import argparse
import functools
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The compiler's words for a name it does not know, or knows only as declared ('...' quotes: the C locale).
UNKNOWN = [
    re.compile(r"error: '([\w:]+)' (?:was not declared in this scope|does not name a type|has not been declared"
               r"|is not a member of '[\w:]+'|in namespace '[\w:]+' does not name a (?:template )?type"
               r"|is not a (?:class, )?(?:namespace|template|type))"),
    re.compile(r"error: there are no arguments to '(\w+)'"),
    re.compile(r"error: '([\w:]+)' is not a class"),
]
INCOMPLETE = re.compile(r"incomplete type '(?:const )?(?:(?:struct|class|union|enum) )?([\w:]+)")
# GCC's own advice for a name of the standard library.
STD_HEADER = re.compile(r"note: '([\w:]+)' is defined in header '(<[\w./]+>)'")


def declarations(name: str, complete: bool) -> list[list[str]]:
    """Patterns of a header line that declares `name`, the strongest first: definitions, then forward
    declarations (`complete`, for an incomplete type: definitions of its type alone)."""
    n = re.escape(name)
    # at namespace scope: a declaration that starts its line (the payloads nested in a record are indented)
    lead = r"^(?:template\s*<.*>\s*)?"
    types = [rf"{lead}(?:struct|class|union)\s+(?:alignas\([^)]*\)\s*)?{n}\b\s*(?:final\b\s*)?[:{{]",
             rf"{lead}enum\s+(?:class\s+|struct\s+)?{n}\b\s*(?::\s*[\w:]+\s*)?\{{",
             rf"{lead}using\s+{n}\s*=", rf"^typedef\b[^;]*\b{n}\s*;"]
    if complete:
        return [types]
    others = [
        rf"{lead}concept\s+{n}\b",
        rf"^\s*#\s*define\s+{n}\b",
        # a variable or function
        rf"{lead}(?:(?:inline|constexpr|consteval|static|extern|const|\[\[nodiscard\]\])\s+)*"
        rf"(?!(?:struct|class|union|enum|namespace|return|using|friend|typedef)\b)"
        rf"[A-Za-z_][\w:<>,*& ]*[\s*&]{n}\s*(?:\(|=|\[|\{{|;)",
    ]
    return [types + others, [rf"{lead}(?:struct|class|union|enum)\s+(?:class\s+)?{n}\s*(?::\s*[\w:]+\s*)?;"]]


def strip_comments(text: str) -> str:
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


@functools.cache
def header_texts(folders: tuple[pathlib.Path, ...]) -> dict[str, str]:
    """{include spelling: text without comments} of every header under the include folders."""
    found = {}
    for folder in folders:
        for path in sorted(folder.rglob("*.h")):
            found.setdefault(path.relative_to(folder).as_posix(), strip_comments(path.read_text(encoding="utf-8")))
    return found


def declaring_headers(name: str, complete: bool, folders, exclude: pathlib.Path) -> list[str]:
    """The include spellings of the headers that declare `name` (its last part, when qualified): those that
    define it, or when none does, those that declare it."""
    last = name.split("::")[-1]
    texts = [(spelling, text) for spelling, text in header_texts(tuple(folders)).items()
             if not any((folder / spelling).resolve() == exclude for folder in folders)]
    for strength in declarations(last, complete):
        patterns = [re.compile(p, re.M) for p in strength]
        found = [spelling for spelling, text in texts if any(p.search(text) for p in patterns)]
        if found:
            return found
    return []


def lacking(output: str, folders, header: pathlib.Path) -> list[str]:
    """For each name the compiler did not know (first met first): the name and the include that declares it."""
    out, seen = [], set()
    std = dict(STD_HEADER.findall(output))

    def add(name, complete):
        if name in seen:
            return
        seen.add(name)
        qualified = name if name in std else f"std::{name}"
        if qualified in std:
            out.append(f"add #include {std[qualified]} (for {qualified})")
            return
        found = declaring_headers(name, complete, folders, header)
        if found:
            out.append(f"add #include " + " or ".join(f'"{h}"' for h in found[:3]) + f" (for {name})")

    for line in output.splitlines():
        for pattern in UNKNOWN:
            m = pattern.search(line)
            if m:
                add(m.group(1), complete=False)
        m = INCOMPLETE.search(line)
        if m:
            add(m.group(1).removeprefix("korvel::"), complete=True)
    return out


def include_folders(args: list[str]) -> list[pathlib.Path]:
    """The -I folders of a compile (the project's own; system folders come as -isystem)."""
    found = []
    for i, arg in enumerate(args):
        if arg == "-I" and i + 1 < len(args):
            found.append(pathlib.Path(args[i + 1]))
        elif arg.startswith("-I") and len(arg) > 2:
            found.append(pathlib.Path(arg[2:]))
    return [f.resolve() for f in found if f.is_dir()]


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"')


def resolve(name: str, includer: pathlib.Path, folders) -> pathlib.Path | None:
    """The file `#include "name"` reads: beside its includer first, then in the include folders."""
    for folder in (includer.parent, *folders):
        if (folder / name).is_file():
            return (folder / name).resolve()
    return None


@functools.cache
def project_includes(path: pathlib.Path, folders: tuple[pathlib.Path, ...], leading: bool) -> tuple:
    """The project headers `path` includes (`leading`: only those before its first line of code)."""
    found = []
    for line in strip_comments(path.read_text(encoding="utf-8")).splitlines():
        if not line.strip():
            continue
        m = INCLUDE.match(line)
        if m:
            target = resolve(m.group(1), path, folders)
            if target:
                found.append(target)
        elif leading and not line.lstrip().startswith("#"):
            break
    return tuple(found)


def seen_before_code(header: pathlib.Path, folders) -> set[pathlib.Path]:
    """Every project header a compile of `header` alone has read whole before the header's first line of code."""
    folders = tuple(folders)
    seen, todo = set(), list(project_includes(header, folders, True))
    while todo:
        path = todo.pop()
        if path not in seen:
            seen.add(path)
            todo += project_includes(path, folders, False)
    return seen


@functools.cache
def transparent(path: pathlib.Path, folders: tuple[pathlib.Path, ...]) -> bool:
    """Whether the header is nothing but includes of project headers (all_types.h): reading its includes is
    reading it."""
    lines = [ln.strip() for ln in strip_comments(path.read_text(encoding="utf-8")).splitlines() if ln.strip()]
    return all(re.fullmatch(r"#\s*pragma\s+once", ln) or (INCLUDE.match(ln) and resolve(INCLUDE.match(ln).group(1),
               path, folders)) for ln in lines)


def read_by(path: pathlib.Path, seen: set, folders) -> bool:
    """Whether a compile that has read `seen` has read all that `path` holds."""
    if path in seen:
        return True
    return transparent(path, tuple(folders)) and all(read_by(i, seen, folders)
                                                     for i in project_includes(path, tuple(folders), False))


def precompiled_prefix(header: pathlib.Path, folders, pchs) -> str | None:
    """The first precompiled header of `pchs` ([(cmake_pch.hxx, [its headers' include spellings])]) all of whose
    headers the header has read before its own first line of code: compiled on it, the header's own lines see
    exactly what they see alone (the headers it holds are checked on their own)."""
    seen = seen_before_code(header, folders)
    for hxx, held in pchs:
        paths = [resolve(h, header, folders) for h in held]
        if pathlib.Path(f"{hxx}.gch").is_file() and all(p and read_by(p, seen, folders) for p in paths):
            return hxx
    return None


def compile_alone(header: pathlib.Path, compile_args, prefix=None, depfile=None, stamp=None):
    args = list(compile_args) + ["-fsyntax-only"]
    if depfile:
        args += ["-MD", "-MF", str(depfile), "-MT", str(stamp)]
    if prefix:
        args += ["-include", prefix]
    # the header as a forced include of an empty unit: its own #pragma once is then no warning
    # (read from an empty standard input, which the depfile does not list)
    args += ["-include", str(header), "-x", "c++", "-"]
    env = dict(os.environ, LC_ALL="C")
    for key in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
        env.pop(key, None)
    return subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True, env=env)


def check(header: pathlib.Path, compile_args: list[str], depfile=None, stamp=None, pchs=()) -> str | None:
    """None when the header compiles alone; else the message that names it and what it lacks."""
    header = header.resolve()
    folders = include_folders(compile_args)
    prefix = precompiled_prefix(header, folders, pchs)
    proc = compile_alone(header, compile_args, prefix, depfile, stamp)
    if proc.returncode == 0:
        if prefix and depfile:
            # the precompiled header's own inputs are not in the depfile: the check runs again when it changes
            text = pathlib.Path(depfile).read_text(encoding="utf-8").rstrip()
            gch = f"{prefix}.gch".replace(" ", "\\ ")
            pathlib.Path(depfile).write_text(f"{text} \\\n {gch}\n", encoding="utf-8")
        return None
    if prefix:
        # the compiler's words for the header truly alone
        proc = compile_alone(header, compile_args)
        if proc.returncode == 0:
            return None
    output = proc.stdout + proc.stderr
    name = header.relative_to(ROOT) if ROOT in header.parents else header
    missing = lacking(output, folders, header)
    lines = [f"{name} does not compile alone: it needs a header it does not include"]
    lines += [f"  {m}" for m in missing] or ["  (no header of the include folders declares the names it lacks:"
                                             " see the compiler's errors)"]
    errors = [ln for ln in output.splitlines() if ln.strip()]
    lines += ["the compiler's first errors:"] + [f"  {ln}" for ln in errors[:20]]
    return "\n".join(lines)


def main(argv=None) -> int:
    argv = sys.argv[1:] if argv is None else argv
    ours, command = (argv[:argv.index("--")], argv[argv.index("--") + 1:]) if "--" in argv else (argv, [])
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("header", type=pathlib.Path)
    ap.add_argument("--stamp", type=pathlib.Path, required=True)
    ap.add_argument("--depfile", type=pathlib.Path)
    ap.add_argument("--pch", action="append", default=[], metavar="HXX=HEADER,...",
                    help="a precompiled header of the build and the headers it holds, the largest first")
    args = ap.parse_args(ours)
    pchs = [(hxx, held.split(",")) for hxx, _, held in (p.partition("=") for p in args.pch)]
    if not command:
        ap.error("no compiler given after --")
    args.stamp.parent.mkdir(parents=True, exist_ok=True)
    if args.depfile:
        args.depfile.parent.mkdir(parents=True, exist_ok=True)
    message = check(args.header, command, args.depfile, args.stamp, pchs)
    if message:
        print(message, file=sys.stderr)
        args.stamp.unlink(missing_ok=True)
        return 1
    args.stamp.touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
