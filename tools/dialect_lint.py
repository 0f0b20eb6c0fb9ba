"""Printers, the read-back's comparison and shared routines that test a dialect by name (a test keeps them at none).

A dialect's knowledge lives in its records: the renderer's target facts in syntax/render/facts/ (one record per
dialect, built from a base in facts/records.cpp, which names no dialect but through the dialect list), the parser's
in the dialect's own folder (parser/dialects/<dialect>/) and its grammar table. A printer of syntax/render/ or a routine of frontend/parser/ outside a dialect's folder asks those records
by the fact's name, never `Dialect::Mysql`: a new dialect then changes records, not printers. So does the
comparison of the read-back (frontend/api/compare/): what a dialect's engine means is a row of its facts, which
the printer and the comparison both read.

    python tools/dialect_lint.py        every site: file:line what
"""

import pathlib
import re
import sys

from parser_lint import strip_comments

ROOT = pathlib.Path(__file__).resolve().parent.parent
RENDER = ROOT / "src" / "syntax" / "render"
PARSER = ROOT / "src" / "frontend" / "parser"
COMPARE = ROOT / "src" / "frontend" / "api" / "compare"
DIALECT_FOLDERS = PARSER / "dialects"

# The files whose job is to name dialects: each holds one kind of fact, a row or a case per dialect.
ALLOWED = {
    # the rows of the records a target's grammar reads (readings, query forms, spellings, type words)
    "src/syntax/render/facts/rows.cpp",
    # the rows of TargetCapabilities, and the records that read every construct
    "src/syntax/render/facts/capabilities.cpp",
    # the registry of grammar tables, a case per dialect, and the lenient record the word atoms read under
    "src/frontend/parser/grammar/grammar.cpp",
    # the core table every grammar table starts from, lenient's
    "src/frontend/parser/dialects/base/tables.h",
}

# a dialect named: a test `== Dialect::Mysql`, a case of a switch, a record asked for by the dialect's name
NAMED = re.compile(r"\bDialect::\w+")


def in_dialect_folder(path: pathlib.Path) -> bool:
    """A dialect's own folder, parser/dialects/<dialect>/ (base/ is the shared one)."""
    if DIALECT_FOLDERS not in path.parents:
        return False
    return path.relative_to(DIALECT_FOLDERS).parts[0] != "base"


def source_files():
    files = [p for root in (RENDER, PARSER, COMPARE) for p in root.rglob("*") if p.suffix in (".cpp", ".h", ".def")]
    return sorted(p for p in files if not in_dialect_folder(p) and str(p.relative_to(ROOT)) not in ALLOWED)


def sites(files=None) -> list[str]:
    """Every test of a dialect by name: `path:line: what`."""
    out = []
    for path in files if files is not None else source_files():
        for number, line in enumerate(strip_comments(path.read_text(encoding="utf-8")).splitlines(), 1):
            m = NAMED.search(line)
            if m:
                where = path.relative_to(ROOT) if ROOT in path.parents else path.name
                out.append(f"{where}:{number}: `{m.group(0)}` names a dialect: ask its record by the fact's name")
    return out


def main() -> int:
    found = sites()
    print("\n".join(found) or "no printer or shared routine names a dialect")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
