"""Reading-ahead and word-matching sites of parser/ that bypass the engine's APIs (a test keeps them at none).

Outside parser/engine/, a routine goes back only through a `LookAhead` (engine/look_ahead.h) or a `Trial`
(engine/trial.h): no `p.rewind(...)`, `p.rewind_keeping(...)` or `p.mark()` of its own, no `Mark` held, and no
reading of the kept-readings side table (`kept_readings()`), which only `Trial` reads and writes. And a word outside
the vocabulary is matched as a `SpelledWord` (whose constructor refuses a vocabulary word at compile time), never by
comparing a token's text with a string literal (`ascii_iequals(text, "word")`). An expected text that does not
change at run time is a catalogue entry, never a literal handed to `error_expected_owned`.

A statement routine (`Result<Statement> parse_x(...)`, declared in a header of parser/) is named somewhere besides
its declaration and definition: by a rule row, a grammar table or a routine that calls it. One named nowhere is a
statement no input reaches, most often a rule row left out of its dialect's list (dialects/<dialect>/rule_lists.h).
And a statement routine a header names (a row takes its address) is declared in a header: a row whose routine
only its .cpp declares builds when the unity batch compiles that file first, and fails file by file.

    python tools/parser_lint.py        every site: file:line what
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PARSER = ROOT / "src" / "frontend" / "parser"
ENGINE = PARSER / "engine"

CHECKS = [
    (re.compile(r"\.rewind(?:_keeping)?\s*\("), "a bare rewind: go back through a LookAhead or a Trial"),
    (re.compile(r"\bp_?\.mark\s*\("), "a bare mark: hold a LookAhead"),
    (re.compile(r"\bMark\b"), "a Mark held outside the engine: hold a LookAhead"),
    (re.compile(r"\bkept_readings\s*\("), "the kept readings read outside Trial"),
    (re.compile(r"iequals\s*\([^;]*\"[^\"]*\"\s*\)"), "a word matched as a string literal: name it a SpelledWord"),
    # A text composed at run time goes through error_expected_owned; a fixed one is a catalogue entry, which a
    # literal handed on as a std::string would slip past.
    (re.compile(r"error_expected_owned\s*\(\s*(?:std::string\s*[({]\s*)?(?:u8)?\""),
     "a fixed expected text of its own: name a catalogue entry (parser/expected/)"),
]


def strip_comments(text: str) -> str:
    """The text without comments and string contents' slashes, its lines where they were."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def source_files(root: pathlib.Path = PARSER):
    return sorted(p for p in root.rglob("*") if p.suffix in (".cpp", ".h") and ENGINE not in p.parents)


def sites(files=None) -> list[str]:
    """Every site that bypasses the engine: `path:line: what`."""
    out = []
    for path in files if files is not None else source_files():
        for number, line in enumerate(strip_comments(path.read_text(encoding="utf-8")).splitlines(), 1):
            for pattern, what in CHECKS:
                if pattern.search(line):
                    out.append(f"{path.relative_to(ROOT) if ROOT in path.parents else path.name}:{number}: {what}")
    return out


STATEMENT_ROUTINE = re.compile(r"^(?:inline |static )?Result<Statement> (\w+)\(", re.M)


def is_head(text: str, at: int) -> bool:
    """Whether the name at `at` is the one a declaration or definition of a statement routine introduces."""
    head = STATEMENT_ROUTINE.match(text, text.rfind("\n", 0, at) + 1)
    return head is not None and head.start(1) == at


def unreached_statement_routines(files=None) -> list[str]:
    """Every statement routine a parser header declares that no source names but where it is declared or
    defined: `path:line: what`."""
    files = files if files is not None else sorted(p for p in PARSER.rglob("*") if p.suffix in (".cpp", ".h"))
    texts = {path: strip_comments(path.read_text(encoding="utf-8")) for path in files}
    declared = {}
    for path, text in texts.items():
        if path.suffix == ".h":
            for m in STATEMENT_ROUTINE.finditer(text):
                declared.setdefault(m.group(1), (path, text.count("\n", 0, m.start()) + 1))
    out = []
    for name, (path, line) in sorted(declared.items(), key=lambda item: (str(item[1][0]), item[1][1])):
        uses = (m for text in texts.values() for m in re.finditer(rf"\b{name}\b", text)
                if not is_head(text, m.start()))
        if next(uses, None) is None:
            where = path.relative_to(ROOT) if ROOT in path.parents else path.name
            out.append(f"{where}:{line}: `{name}` is named by no rule row, table or routine")
    return out


def undeclared_statement_routines(files=None) -> list[str]:
    """Every statement routine a .cpp defines that a header names (a rule row of a dialect's rule_lists.h) while
    no header declares it: `path:line: what`. Compiled in a batch after the file that defines it, the header still
    builds, and the build file by file (-DKORVEL_UNITY=OFF) is the one that fails."""
    files = files if files is not None else sorted(p for p in PARSER.rglob("*") if p.suffix in (".cpp", ".h"))
    texts = {path: strip_comments(path.read_text(encoding="utf-8")) for path in files}
    declared = {m.group(1) for path, text in texts.items() if path.suffix == ".h"
                for m in STATEMENT_ROUTINE.finditer(text)}
    defined = {}
    for path, text in texts.items():
        if path.suffix == ".cpp":
            for m in STATEMENT_ROUTINE.finditer(text):
                if m.group(1) not in declared:
                    defined.setdefault(m.group(1), path)
    if not defined:
        return []
    # a routine a row or table names is taken by its address
    name = re.compile(r"&\s*(" + "|".join(sorted(defined, key=len, reverse=True)) + r")\b")
    out = []
    for path, text in texts.items():
        if path.suffix == ".h":
            for m in name.finditer(text):
                where = path.relative_to(ROOT) if ROOT in path.parents else path.name
                home = defined[m.group(1)]
                out.append(f"{where}:{text.count(chr(10), 0, m.start()) + 1}: `{m.group(1)}` (defined in "
                           f"{home.relative_to(ROOT) if ROOT in home.parents else home.name}) is declared in no header:"
                           " declare it in the dialect's header")
    return out


def main() -> int:
    found = sites() + unreached_statement_routines() + undeclared_statement_routines()
    print("\n".join(found) or "no site bypasses the engine, and every statement routine is reached and declared")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
