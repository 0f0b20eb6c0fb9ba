"""Writes docs/families.md: for every family of the syntax tree (a header of
src/syntax/ast/), the files that hold it in each layer — the node types, the
grammar (src/frontend/parser/), the printers (src/syntax/render/) and the
tests — so a newcomer who knows one file of a construct finds the others.

The map is derived, not kept by hand: a grammar or render file belongs to the
family whose node types it names most often (the types a header declares in
its KORVEL_RECORD / KORVEL_VARIANTS / KORVEL_UNIT… lines, counted as words),
and the page lists where a family's files carry another name than the family.

    python tools/gen_families.py          rewrites docs/families.md
    python tools/gen_families.py --check  exits 1 when the page is not what it writes
"""

import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
AST = ROOT / "src" / "syntax" / "ast"
RENDER = ROOT / "src" / "syntax" / "render"
PARSER = ROOT / "src" / "frontend" / "parser"
TESTS = ROOT / "tests"
PAGE = ROOT / "docs" / "families.md"
REGENERATE = "python tools/gen_families.py"

# Headers that hold no family of their own: vocabulary, forward declarations,
# the precompiled headers (the whole tree, the tree below the statements), the spine
# loops, the lists of statements by group and of the walks' type units. Their types vote for no family.
NOT_FAMILIES = {"all_types", "query_types", "fwd", "small_types", "spine", "core", "statement_groups", "query_groups",
                "type_units", "type_unit_root"}
# Headers that hold part of another family's types: BinaryOperator, which only
# the units that name an operator include, apart from the rest of operators.h.
PIECE_OF = {"binary_operator": "operators"}
# Headers of pieces several families share: their types vote at a quarter weight.
SHARED_PIECES = {"items", "statement_shared", "table_version", "operators"}
_DECL = re.compile(r"^KORVEL_(?:RECORD|VARIANTS(?:_FROM_ROWS)?|UNIT\w*)\(\s*([A-Za-z_]\w*)\s*,", re.M)


def families():
    """{family: the type names its header declares}, in name order."""
    out = {}
    for header in sorted(AST.glob("*.h")):
        if header.stem not in NOT_FAMILIES:
            family = PIECE_OF.get(header.stem, header.stem)
            out.setdefault(family, set()).update(_DECL.findall(header.read_text(encoding="utf-8")))
    return dict(sorted(out.items()))


def owner_of(types_by_family):
    """{type name: family} for the names exactly one family declares."""
    declared = collections.defaultdict(set)
    for family, names in types_by_family.items():
        for name in names:
            declared[name].add(family)
    return {name: next(iter(fams)) for name, fams in declared.items() if len(fams) == 1}


def type_words(path, owner):
    return [w for w in re.findall(r"\b[A-Z]\w*\b", path.read_text(encoding="utf-8")) if w in owner]


def vote(words, owner, spread):
    """The family whose types the file names most, a type counting the less the
    more files name it (ties: the name order); None for a file that names none."""
    counts = collections.Counter()
    for word in words:
        counts[owner[word]] += (0.25 if owner[word] in SHARED_PIECES else 1.0) / spread[word]
    if not counts:
        return None
    return min(counts.items(), key=lambda kv: (-kv[1], kv[0]))[0]


def place(paths, owner, base, fams):
    """{path: family} of files: the family its name carries, else its types' vote."""
    words = {path: type_words(path, owner) for path in paths}
    spread = collections.Counter(w for ws in words.values() for w in set(ws))
    out = {}
    for path, ws in words.items():
        named = [f for f in fams if _stem_family(f, rel(path, base), exact=True)]
        out[path] = named[0] if len(named) == 1 else vote(ws, owner, spread)
    return out


def is_grammar(path):
    """A routine file: not the engine, the grammar tables or a dialect's table."""
    part = path.relative_to(PARSER).parts
    return part[0] not in ("engine", "grammar") and not (part[0] == "dialects" and path.name == "table.cpp")


def rel(path, base):
    return path.relative_to(base).as_posix()


def gather():
    fams = families()
    owner = owner_of(fams)
    grammar, render, unplaced = collections.defaultdict(list), collections.defaultdict(list), []
    grammar_files = [p for p in sorted(PARSER.rglob("*.cpp")) if is_grammar(p)]
    for path, family in place(grammar_files, owner, PARSER, fams).items():
        (grammar[family].append(rel(path, PARSER)) if family else unplaced.append(rel(path, PARSER)))
    for path, family in place(sorted(RENDER.glob("*.cpp")), owner, RENDER, fams).items():
        (render[family].append(rel(path, RENDER)) if family else unplaced.append("render/" + rel(path, RENDER)))
    tests = collections.defaultdict(list)
    for family in fams:
        base = family.split("_")[0]
        folder = TESTS / "python" / base
        if folder.is_dir() and family == base:
            tests[family].append(rel(folder, ROOT) + "/")
        for path in sorted((TESTS / "cpp").rglob("test_*.cpp")):
            words = path.stem[len("test_"):]
            if words == family or words.startswith(family + "_"):
                tests[family].append(rel(path, ROOT))
    grammar[None], render[None] = [u for u in unplaced if not u.startswith("render/")], [
        u.removeprefix("render/") for u in unplaced if u.startswith("render/")]
    return fams, grammar, render, tests


def _stem_family(family, path, exact=False):
    """Whether a file's name carries its family's name: render/ddl_table.cpp,
    utility/copy_into.cpp for utility_copy; short of `exact`, any file of the
    family's folder (from/alias.cpp for from)."""
    base, _, part = family.partition("_")
    name = path.rsplit("/", 1)[-1].removesuffix(".cpp")
    folder = path.split("/")[0] if "/" in path else ""
    if name == family:
        return True
    if folder == "dialects" and not exact:
        # a dialect's own form of the family: its file carries the family's name
        return name.startswith(part or base) or (part or base).startswith(name) or name.startswith(base)
    if folder != base:
        return False
    if part:
        return name.startswith(part) or part.startswith(name)
    return not exact


def page():
    fams, grammar, render, tests = gather()
    lines = [
        "# Families: where each construct lives in every layer",
        "",
        f"Generated by `{REGENERATE}`; do not edit (a test checks the page is what the script writes).",
        "",
        "A family is a header of `src/syntax/ast/` (its node types). A grammar file (`src/frontend/parser/`) or a",
        "printer (`src/syntax/render/`) is listed under the family whose node types it names most often; the",
        "tests are `tests/python/<family>/` and the C++ tests named after the family.",
        "",
        "| family | ast | parser | render | tests |",
        "|---|---|---|---|---|",
    ]

    def cell(items):
        return "<br>".join(f"`{i}`" for i in items) if items else "—"

    for family in fams:
        lines.append(f"| {family} | `{family}.h` | {cell(grammar.get(family, []))} | "
                     f"{cell(render.get(family, []))} | {cell(tests.get(family, []))} |")
    lines += ["", "Files that name no node type of a family (dispatch, the engine, the dialect tables):", "",
              "- parser: `engine/`, `grammar/`, `dialects/*/table.cpp`"
              + "".join(f", `{g}`" for g in grammar[None]),
              "- render: " + ", ".join(f"`{r}`" for r in render[None]) if render[None] else "- render: —"]
    lines += ["", "## Names that disagree", "",
              "Families with no printer file of their name, and grammar files whose family is not their folder",
              "or name:", ""]
    no_render = [f for f in fams if not (RENDER / f"{f}.cpp").exists()]
    lines.append("- no `render/<family>.cpp`: " + ", ".join(f"`{f}`" for f in no_render))
    for family in fams:
        odd = [g for g in grammar.get(family, []) if not _stem_family(family, g)]
        if odd:
            lines.append(f"- `{family}` is built in " + ", ".join(f"`{g}`" for g in odd))
    return "\n".join(lines) + "\n"


def main(argv):
    text = page()
    if "--check" in argv:
        sys.exit(0 if PAGE.exists() and PAGE.read_text(encoding="utf-8") == text else 1)
    PAGE.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
