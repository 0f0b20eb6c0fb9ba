"""Writes the reference of the parse document's node types (docs/parse-document.md
and the section pages under docs/parse-document/).

Every type, member and variant comes from schema_dump, which prints the tree's
reflection; the section of a type follows the header under src/syntax/ast/ that
declares it, and its place in the page is its place in that header. The JSON
examples are made by korvel.parse, so they are what the parser writes today.
A test (tests/python/test_parse_document_reference.py) fails when the files
differ from what this script writes.

    python tools/gen_parse_document.py [--schema-dump PATH]

schema_dump is built beside the C++ tests (tools/find_schema_dump.py says
where it is looked for); KORVEL_SCHEMA_DUMP or --schema-dump names another.
"""

import argparse
import json
import pathlib
import re
import subprocess
import sys

import find_schema_dump

ROOT = pathlib.Path(__file__).resolve().parents[1]
AST = ROOT / "src" / "syntax" / "ast"  # and src/syntax/reflect.h
INDEX = "docs/parse-document.md"
PAGES = "docs/parse-document"
# A section page longer than this is split into one page per header.
PAGE_LINES = 1000

# The sections of the reference, in its order: (name, title, header stems
# that are not named after the section). Any other header belongs to the
# section its stem starts with (ddl_table.h to ddl).
SECTIONS = (
    ("core", "Names, literals and shared small types", ("core", "reflect", "small_types", "statement_shared")),
    ("statement", "Statements", ("statement",)),
    ("query", "Queries", ("query", "select", "cte", "items", "window", "pipe")),
    ("from", "FROM: tables and joins", ("from", "table_factor", "table_version", "pivot", "match_recognize")),
    ("expr", "Expressions", ("expr", "expr_payloads", "operators", "binary_operator", "call", "json_xml")),
    ("types", "Data types", ()),
    ("dml", "Data-changing statements", ()),
    ("ddl", "Definitions (CREATE, ALTER, DROP)", ()),
    ("access", "Access control", ()),
    ("routine", "Routines, triggers and events", ()),
    ("procedural", "Procedural blocks", ()),
    ("session", "Session statements", ()),
    ("transaction", "Transactions", ()),
    ("utility", "Utility statements", ()),
)

# The examples: (node, the type whose section shows it, dialect, SQL, path to
# the node from the document's root: keys and list indexes). A variant's
# example is its one-key object, as the document writes it.
SELECT = ("statements", 0, "Query", "query", "body", "Select", "select")
EXAMPLES = (
    ("Query", "Query", "ansi", "VALUES (1) LIMIT 10", ("statements", 0, "Query", "query")),
    ("Select", "Select", "ansi", "SELECT a AS b FROM t WHERE c", SELECT),
    ("Table", "TableFactor", "postgres", "SELECT * FROM s.t AS x", (*SELECT, "from", 0, "relation")),
    ("Join", "Join", "ansi", "SELECT * FROM a LEFT JOIN b USING (id)", (*SELECT, "from", 0, "joins", 0)),
    ("BinaryOp", "Expr", "ansi", "SELECT a + 1", (*SELECT, "projection", 0, "Expr", "expr")),
    ("Function", "Expr", "ansi", "SELECT count(*)", (*SELECT, "projection", 0, "Expr", "expr")),
    ("Insert", "Insert", "ansi", "INSERT INTO t (a) VALUES (1)", ("statements", 0, "Insert", "insert")),
    ("Update", "Update", "ansi", "UPDATE t SET a = 1", ("statements", 0, "Update", "update")),
    ("CreateTable", "CreateTable", "ansi", "CREATE TABLE t (a INT)", ("statements", 0, "CreateTable", "create")),
)

SCALARS = {
    "bool": "boolean",
    "u8": "number",
    "u16": "number",
    "u32": "number",
    "u64": "number",
    "i32": "number",
    "i64": "number",
    "Str": "string",
    "Symbol": "number (a [symbol](../parse-document.md#names-and-symbols))",
    "NodeId": "number (a node id)",
}
WRAPPER = re.compile(r"(\w+)<(.*)>")
# KORVEL_VARIANTS_FROM_ROWS is the reflection line of Statement, whose variants come from rows.
DECLARATION = re.compile(
    r"KORVEL_(?:RECORD|VARIANTS(?:_FROM_ROWS)?|UNIT_ENUM|NEWTYPE|TUPLE|UNIT|NAME)\(\s*(\w+)\s*[,)]"
)


def run_schema_dump(path):
    out = subprocess.run([str(path)], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def section_of(stem):
    for name, _, stems in SECTIONS:
        if stem in stems:
            return name
    prefix = stem.split("_")[0]
    return prefix if any(prefix == name for name, _, _ in SECTIONS) else stem


def declarations():
    """{type name: (header stem, position in the header)}, from the reflection
    lines of src/syntax/ast/."""
    where = {}
    # Span and Meta are declared with the reflection itself.
    for header in [*sorted(AST.glob("*.h")), AST.parent / "reflect.h"]:
        text = header.read_text(encoding="utf-8")
        for m in DECLARATION.finditer(text):
            where.setdefault(m.group(1), (header.stem, m.start()))
    return where


def anchor(name):
    return name.lower()


class Reference:
    def __init__(self, types, examples):
        self.examples = examples
        where = declarations()
        missing = [t["type"] for t in types if t["type"] not in where]
        if missing:
            raise SystemExit("no reflection line under src/syntax/ast/ for: " + ", ".join(missing))
        self.header = {t["type"]: where[t["type"]][0] for t in types}
        order = {name: i for i, (name, _, _) in enumerate(SECTIONS)}
        stems = sorted({where[n][0] for n in self.header},
                       key=lambda s: (order.get(section_of(s), len(order)), section_of(s), self._stem_rank(s), s))
        # section -> [header stem] and header stem -> [type] in declaration order
        self.sections = {}
        for stem in stems:
            self.sections.setdefault(section_of(stem), []).append(stem)
        self.by_header = {stem: sorted((n for n in self.header if self.header[n] == stem), key=lambda n: where[n][1])
                          for stem in stems}
        self.by_name = {t["type"]: t for t in types}
        self.page = {}
        self._place_pages()

    @staticmethod
    def _stem_rank(stem):
        for _, _, stems in SECTIONS:
            if stem in stems:
                return stems.index(stem)
        return -1 if "_" not in stem else 0

    def _place_pages(self):
        # A section is one page unless that page would be too long; then each
        # of its headers is a page of its own. Links are made knowing every
        # page, so the section pages are placed first.
        self.page_stems = dict(self.sections)
        for section, stems in self.sections.items():
            for stem in stems:
                for name in self.by_header[stem]:
                    self.page[name] = section
        too_long = [section for section, stems in self.sections.items()
                    if len(stems) > 1 and self._section_page(section, stems).count("\n") > PAGE_LINES]
        for section in too_long:
            del self.page_stems[section]
            for stem in self.sections[section]:
                self.page_stems[stem] = [stem]
                for name in self.by_header[stem]:
                    self.page[name] = stem
        order = list(self.sections)
        self.page_stems = dict(sorted(self.page_stems.items(),
                                      key=lambda kv: (order.index(section_of(kv[1][0])), kv[0] not in order)))

    def title(self, page):
        section = section_of(page)
        title = next((t for name, t, _ in SECTIONS if name == section), None)
        whole = self.page_stems.get(page) == self.sections.get(page)
        if title is None:
            return f"{page}.h"
        return title if whole else f"{title}: {page}.h"

    # ---- JSON values ---------------------------------------------------------------

    def link(self, name, here):
        page = self.page[name]
        target = f"#{anchor(name)}" if page == here else f"{page}.md#{anchor(name)}"
        return f"[{name}]({target})"

    def value(self, cxx, here):
        """The JSON value of a member of C++ type `cxx`, with its marks."""
        m = WRAPPER.fullmatch(cxx)
        if m:
            wrapper, inner = m.groups()
            inner_text = self.value(inner, here)
            if wrapper == "Box":
                return inner_text
            if wrapper in ("OptBox", "optional"):
                return f"{inner_text} or null"
            if wrapper == "List":
                return f"array of {inner_text}"
            if wrapper == "OptList":
                return f"array of {inner_text}, or null"
            raise SystemExit(f"unknown wrapper {wrapper} in {cxx}")
        if cxx in SCALARS:
            return SCALARS[cxx]
        if cxx in self.by_name:
            return self.link(cxx, here)
        raise SystemExit(f"unknown member type {cxx}")

    # ---- pages ---------------------------------------------------------------------

    def members_table(self, members, here):
        rows = ["| Member | JSON value | Declared as |", "|---|---|---|"]
        rows += [f"| `{m['key']}` | {self.value(m['type'], here)} | `{m['type']}` |" for m in members]
        return rows

    def variant_row(self, v, here):
        name, kind = v["name"], v["kind"]
        if kind == "unit":
            return f'| `{name}` | `"{name}"` |'
        if kind == "uninhabited":
            return f"| `{name}` | never written: a variant without values |"
        if kind == "newtype":
            return f'| `{name}` | `{{"{name}": v}}`, v: {self.value(v["value"], here)} |'
        if kind == "tuple":
            values = ", ".join(self.value(x, here) for x in v["values"])
            return f'| `{name}` | `{{"{name}": [...]}}`, an array of {values} |'
        members = ", ".join(f"`{m['key']}`: {self.value(m['type'], here)}" for m in v["members"])
        return f'| `{name}` | `{{"{name}": {{...}}}}` with {members} |'

    def type_section(self, name, here):
        t = self.by_name[name]
        kind = t["kind"]
        stem = self.header[name]
        header = f"`src/syntax/{'' if stem == 'reflect' else 'ast/'}{stem}.h`"
        lines = [f"### {name}", ""]
        if kind == "record":
            lines += [f"A record ({header}), written as an object with these members in this order:", ""]
            lines += self.members_table(t["members"], here)
        elif kind == "newtype":
            lines += [f"Written as its one value ({header}): {self.value(t['value'], here)}."]
        elif kind == "unit_enum":
            values = ", ".join(f"`{v}`" for v in t["values"])
            lines += [f"A string ({header}), one of: {values}."]
        else:
            lines += [f"An enumeration ({header}): a variant without members is written as its name, any other "
                      "as an object with one key, the variant's name.", "",
                      "| Variant | JSON |", "|---|---|"]
            lines += [self.variant_row(v, here) for v in t["variants"]]
        for example in self.examples:
            if example["owner"] == name:
                lines += ["", f"Example: `{example['node']}`, as "
                          f"`korvel.parse({example['sql']!r}, {example['dialect']!r})` writes it:", "",
                          "```json", example["json"], "```"]
        return lines + [""]

    def _section_page(self, page, stems):
        lines = [f"# {self.title(page)}", "",
                 "Part of the [parse document reference](../parse-document.md), generated by "
                 "`tools/gen_parse_document.py` from the tree's declarations: do not edit.", ""]
        for stem in stems:
            if len(stems) > 1:
                lines += [f"## {stem}.h", ""]
            for name in self.by_header[stem]:
                lines += self.type_section(name, page)
        return "\n".join(lines).rstrip("\n") + "\n"

    def index(self):
        lines = [
            "# The parse document's node types",
            "",
            "Generated by `tools/gen_parse_document.py` from the tree's declarations (what `schema_dump` prints) "
            "and from `korvel.parse`: do not edit. The README describes the document's top level (`dialect`, "
            "`source`, `symbols`, `string_literals`, `statements`, `resolver`, `trivia`, `errors`) and how to "
            "work with it; this reference describes the nodes under `statements`, starting from "
            f"[Statement]({pathlib.PurePosixPath(PAGES).name}/{self.page['Statement']}.md#statement).",
            "",
            "## How a node is written",
            "",
            "- A **record** is an object with every member, in the order listed. `render_document` and "
            "`render_fragment` also read the members in any order, skip keys they do not know, and read a "
            "missing member marked *or null* as null; any other missing member is refused.",
            "- An **enumeration** is written as its variant's name (`\"Plain\"`) when the variant has no "
            "members, else as an object with one key, the variant's name: `{\"BinaryOp\": {...}}` for a variant "
            "with named members, `{\"Name\": value}` for one with one unnamed value. A string enumeration "
            "(written as a string) lists its values.",
            "- A value marked **or null** is `null` when absent; an **array** is `[]` when empty (an array "
            "marked or null is `null` when absent, which is not the same as `[]`).",
            "- Most nodes end with `meta`: `{\"span\": {\"start\": ..., \"end\": ...}, \"node_id\": ...}`, the "
            "bytes of the UTF-8 source the node was read from and an id unique within the document.",
            "- The *Declared as* column gives the C++ member type: `Box<T>` is T itself, `OptBox<T>` and "
            "`optional<T>` are T or null, `List<T>` an array, `OptList<T>` an array or null.",
            "",
            "## Names and symbols",
            "",
            "An identifier's `sym` is a number: below the document's `resolver.dynamic_base` it is a word of "
            "the fixed vocabulary (`resolver.keyword_symbols` gives its text), from there on "
            "`symbols[sym - dynamic_base]`. A literal keeps no text of its own: its text is the source under "
            "its span.",
            "",
            "## Sections",
            "",
        ]
        for page, stems in self.page_stems.items():
            names = [n for stem in stems for n in self.by_header[stem]]
            here = f"{pathlib.PurePosixPath(PAGES).name}/{page}.md"
            lines += [f"### [{self.title(page)}]({here})", "",
                      ", ".join(f"[{n}]({here}#{anchor(n)})" for n in names), ""]
        return "\n".join(lines).rstrip("\n") + "\n"

    def files(self):
        """{path relative to the repository: text} of every file of the reference."""
        out = {INDEX: self.index()}
        for page, stems in self.page_stems.items():
            out[f"{PAGES}/{page}.md"] = self._section_page(page, stems)
        return out


# ---- examples ------------------------------------------------------------------------

def layout(value, indent=0, lead=0, width=110):
    """JSON of `value` indented by `indent`, after `lead` characters on its
    first line: on one line when it fits in `width`, else one member or
    element per line."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = json.dumps(k, ensure_ascii=False) + ": "
            items.append(pad + key + layout(v, indent + 2, len(key), width))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + layout(v, indent + 2, 0, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def make_examples():
    # The module built in this checkout, when there is one, else the installed one.
    if any((ROOT / "python" / "korvel").glob("_native*")) and str(ROOT / "python") not in sys.path:
        sys.path.insert(0, str(ROOT / "python"))
    import korvel
    out = []
    for node, owner, dialect, sql, path in EXAMPLES:
        value = json.loads(korvel.parse(sql, dialect))
        for step in path:
            value = value[step]
        if node != owner and list(value) != [node]:
            raise SystemExit(f"the example of {node} reaches {sorted(value)}, not a {node}")
        out.append({"node": node, "owner": owner, "dialect": dialect, "sql": sql, "json": layout(value)})
    return out


def reference(types):
    return Reference(types, make_examples())


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--schema-dump", type=pathlib.Path, help="the schema_dump to run (default: see above)")
    args = ap.parse_args()
    tool = args.schema_dump or find_schema_dump.locate()
    if not tool.is_file():
        raise SystemExit(f"--schema-dump {tool} names no file")
    files = reference(run_schema_dump(tool)).files()
    pages = ROOT / PAGES
    pages.mkdir(parents=True, exist_ok=True)
    for old in pages.glob("*.md"):
        if f"{PAGES}/{old.name}" not in files:
            old.unlink()
    for path, text in files.items():
        (ROOT / path).write_text(text, encoding="utf-8")
    print(f"wrote {len(files)} files, {sum(t.count(chr(10)) for t in files.values())} lines")


if __name__ == "__main__":
    main()
