"""Every C++ file reaches the definition of each project macro it names. The build compiles on precompiled headers
(the whole tree for the statement units and the C++ tests), so a file that names a macro of a header it never
includes still compiles there and fails only in a build without them (-DKORVEL_PCH=OFF); the include graph shows
the missing include without that build."""

import functools
import re

from helpers import ROOT

# The folders a file's includes are looked up in, as the build's include paths give them, before the file's own.
INCLUDE_DIRS = (ROOT / "src", ROOT / "tests/cpp")
SOURCES = sorted(p for folder in (*INCLUDE_DIRS, ROOT / "tools/schema_dump", ROOT / "bench")
                 for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(KORVEL_\w+)", re.M)
# what names no macro: comments, and the preprocessor lines that only test or define a name
NOT_A_USE = re.compile(r"//[^\n]*|/\*.*?\*/|^[ \t]*#[ \t]*(?:if|ifdef|ifndef|elif|undef|define[ \t]+\w+|error)\b[^\n]*",
                       re.M | re.S)
USE = re.compile(r"\bKORVEL_[A-Z0-9_]*[A-Z0-9]\b")


@functools.cache
def text(path):
    return path.read_text(encoding="utf-8")


@functools.cache
def includes(path):
    found = []
    for name in INCLUDE.findall(text(path)):
        for folder in (*INCLUDE_DIRS, path.parent):
            if (folder / name).exists():
                found.append((folder / name).resolve())
                break
    return tuple(found)


@functools.cache
def reached(path):
    """path and every file its includes reach."""
    seen = {path.resolve()}
    todo = [path.resolve()]
    while todo:
        for name in includes(todo.pop()):
            if name not in seen:
                seen.add(name)
                todo.append(name)
    return frozenset(seen)


@functools.cache
def definitions():
    """Each macro the files define, with the files that define it."""
    found = {}
    for path in SOURCES:
        for name in DEFINE.findall(text(path)):
            found.setdefault(name, set()).add(path.resolve())
    return found


def test_the_macros_of_the_statement_groups_are_found():
    # the rule reads the definitions it checks against, not nothing
    assert ROOT / "src/syntax/ast/statement_groups.h" in definitions()["KORVEL_STATEMENT_GROUPS"]


def test_every_file_reaches_the_macros_it_names():
    # a header without an include guard (expected/part.h) is a body its includer includes with the macros it names
    # set, once per use: only the includer's graph shows them
    defined = definitions()
    missing = []
    for path in SOURCES:
        if path.suffix == ".h" and "#pragma once" not in text(path):
            continue
        names = set(USE.findall(NOT_A_USE.sub("", text(path)))) & defined.keys()
        missing += [f"{path.relative_to(ROOT)}: {name}" for name in sorted(names) if not defined[name] & reached(path)]
    assert not missing, "files naming a macro of a header they do not include:\n" + "\n".join(missing)
