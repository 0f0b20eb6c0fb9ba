"""What a dialect reads differently from another: grammar-table slots, statement rule rows and feature facts.

    python tools/dialect_diff.py mysql --against lenient     # the differences of mysql from lenient
    python tools/dialect_diff.py mysql                        # the differences of mysql from its base
    python tools/dialect_diff.py --check                      # every table sets only slots it changes

The tool reads the sources, not the built module. A table (a grammar table in dialects/*/table.cpp or
dialects/base/tables.h, a sub-record such as `PredicateForms`, a feature record in syntax/dialect/feature_records.h)
is a constant that starts from a base table or from zero and assigns slots, one per line:

    constexpr DialectGrammar MYSQL_GRAMMAR = [] {         constexpr ExprForms standard_expr_forms() {
      DialectGrammar g = server_table();                    ExprForms e = shared_expr_forms();
      g.stmt.insert = &parse_insert_mysql;                  e.parse = &parse_expr_standard;
      return g;                                             return e;
    }();                                                  }

The tool evaluates every table slot by slot (values compared as written, `&` and spacing aside; `{}` is the zero
value: false, none, a null routine; a member's default initialiser is its value in a zero-initialised record) and
`--check` fails, naming the file and line, on a line that sets a slot to the value it already has, on a slot set
twice, on a slot the record does not have, on a line of a table body it cannot read and on a routine's record
whose members are given by position, so a table lists exactly where it differs from its base.

A dialect's statement rule rows (its statement list, and the list of words after CREATE that its CREATE record
names) are shown beside its slots; whether a table and its lists agree is checked when the table compiles.

A table may start from a layer applied to its base (`DialectGrammar g = with_server_statements(server_table());`):
a layer is a function that sets slots on the table it is given, one per line; it is checked on each table that
starts from it, so the statements two dialects share are set once.

Besides the grammar table, a dialect's table declares the records its routines read (the expression loop's
`ExprLoop`, `CallForms`, `InsertForms`, `AlterActionForm`, the key and CREATE records, ...), each starting from the
base record declared beside the routine that reads it (`STANDARD_LOOP` in expr/loop.h, `STANDARD_CALL` in
expr/forms.h, ...); a slot names the record it is read with (`g.expr.function_call = &parse_function_call_of<CALL>`).
The report shows every such record against its base record, and the check reads every record of a dialect folder,
in its table or not.
"""

from __future__ import annotations

import argparse
import difflib
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PARSER = ROOT / "src/frontend/parser"
# The record types: the grammar's sub-tables, the feature record, and the records the shared routines take
# (the expression loop's, the call's, the DML, DDL, CTE and CREATE forms).
ROUTINE_RECORD_HEADERS = [PARSER / "expr/expr.h", PARSER / "expr/forms.h", PARSER / "dml/dml.h",
                          PARSER / "dml/dml_forms.h", PARSER / "ddl/ddl.h", PARSER / "query/query.h",
                          PARSER / "statement/create_dispatch.h"]
RECORD_HEADERS = [*sorted((PARSER / "grammar").glob("*_forms.h")), PARSER / "grammar/grammar.h",
                  ROOT / "src/syntax/dialect/features.h", ROOT / "src/syntax/dialect/scan_features.h",
                  ROOT / "src/syntax/dialect/operator_spellings.h",
                  *ROUTINE_RECORD_HEADERS]
# A record feature_records.h sets as one, and the records it is made of (its bases).
JOINED_RECORDS = {"DialectRecord": ("DialectFeatures", "ScanFeatures", "OperatorSpellings")}
# The base records a dialect's records start from, declared beside the routines that read them, then the
# base tables and each dialect's one table.
BASE_RECORD_SOURCES = [PARSER / "expr/loop.h", PARSER / "expr/forms.h", PARSER / "dml/dml_forms.h",
                         PARSER / "ddl/ddl.h", PARSER / "query/query.h", PARSER / "statement/create_dispatch.h",
                         PARSER / "dialects/base/ansi_like.h"]
# A record a dialect's routines read belongs in its table; one declared in another file of its folder is read
# too, so that the check covers it and the report shows where it is.
OUTSIDE_SOURCES = sorted(p for p in (PARSER / "dialects").glob("*/*.cpp")
                         if p.name != "table.cpp" and p != PARSER / "dialects/base/lenient.cpp")
TABLE_SOURCES = [PARSER / "dialects/base/tables.h", *BASE_RECORD_SOURCES, PARSER / "dialects/base/lenient.cpp",
                 *sorted((PARSER / "dialects").glob("*/table.cpp")),
                 ROOT / "src/syntax/dialect/feature_records.h", *OUTSIDE_SOURCES]
RULE_SOURCES = [PARSER / "statement/rule_rows.h", *sorted((PARSER / "dialects").glob("*/rule_lists.h")),
                PARSER / "statement/rules.cpp",
                PARSER / "statement/create_alter.cpp", PARSER / "statement/alter.cpp",
                PARSER / "dialects/base/ansi_like.cpp", PARSER / "dialects/mysql/create_alter.cpp",
                *sorted((PARSER / "dialects").glob("*/statements.cpp"))]
ZERO = "{}"  # the value of a slot of a zero-initialised record


def strip_comments(text: str) -> str:
    """The text without comments, its lines where they were (a problem is reported at its line)."""
    text = re.sub(r"/\*.*?\*/", lambda m: " " + "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


class Problem(str):
    """A problem of a table, with the line of the source it is on."""

    line: int = 0

    def __new__(cls, text: str, line: int = 0):
        s = super().__new__(cls, text)
        s.line = line
        return s


def skip_literal(text: str, i: int) -> int:
    """The index of the quote closing the string or character literal opened at `i`."""
    j = i + 1
    while j < len(text) and text[j] != text[i]:
        j += 2 if text[j] == "\\" else 1
    return j


def split_statements(body: str) -> list[str]:
    """Splits at `;` outside brackets; a `{...}` block ending a statement at depth 0 ends it too."""
    return [s for _, s in split_with_offsets(body)]


def split_with_offsets(body: str) -> list[tuple[int, str]]:
    """The statements of `split_statements`, each with the offset in `body` where its text starts."""
    out, depth, start, i = [], 0, 0, 0
    while i < len(body):
        c = body[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0 and c == "}" and not body[i + 1:].lstrip().startswith((";", ",", ")", "(")):
                out.append((start, body[start:i + 1]))
                start = i + 1
        elif c in "\"'":
            i = skip_literal(body, i)
        elif c == ";" and depth == 0:
            out.append((start, body[start:i]))
            start = i + 1
        i += 1
    out.append((start, body[start:]))
    return [(at + len(s) - len(s.lstrip()), s.strip()) for at, s in out if s.strip()]


def split_initialisers(body: str) -> list[tuple[int, str]]:
    """The designated initialisers of a braced body (`.a = x, .b = f<1, 2>`), each with its offset."""
    out, depth, start, i = [], 0, 0, 0
    while i < len(body):
        c = body[i]
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        elif c in "\"'":
            i = skip_literal(body, i)
        elif c == "," and depth == 0:
            out.append((start, body[start:i]))
            start = i + 1
        i += 1
    out.append((start, body[start:]))
    return [(at + len(s) - len(s.lstrip()), s.strip()) for at, s in out if s.strip()]


def matching(text: str, open_at: int) -> int:
    """The index of the bracket closing the one at `open_at`."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack, i = [], open_at
    while i < len(text):
        c = text[i]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            stack.pop()
            if not stack:
                return i
        elif c in "\"'":
            i = skip_literal(text, i)
        i += 1
    raise ValueError("unbalanced brackets")


# ---- records --------------------------------------------------------------------------------------

def top_level_assignment(stmt: str) -> int:
    """The index of the `=` of a member's default initialiser (outside brackets), or -1."""
    depth = 0
    for i, c in enumerate(stmt):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "=" and depth == 0 and stmt[i + 1:i + 2] != "=" and stmt[i - 1:i] not in "=!<>":
            return i
    return -1


def read_records() -> dict[str, list[tuple[str, str]]]:
    """Every struct of the record headers: its members as (name, type), in order; DEFAULTS holds the
    default initialisers, which a zero-initialised record starts from."""
    records: dict[str, list[tuple[str, str]]] = {}
    for path in RECORD_HEADERS:
        text = strip_comments(path.read_text())
        for m in re.finditer(r"\bstruct\s+(\w+)\s*\{", text):
            end = matching(text, m.end() - 1)
            members, defaults = [], {}
            for stmt in split_statements(text[m.end():end]):
                stmt = re.sub(r"\s+", " ", stmt)
                if stmt.startswith(("friend", "using", "static", "template")):
                    continue
                eq = top_level_assignment(stmt)
                declarator, default = (stmt[:eq], stmt[eq + 1:]) if eq >= 0 else (stmt, None)
                # a nested definition or a braced member; a record member's `= {}` is its own defaults
                if "{" in declarator:
                    continue
                if default is not None and default.strip() == "{}":
                    default = None
                fn = re.search(r"\(\*(\w+)\)", declarator)
                if fn:
                    members.append((fn.group(1), declarator[:fn.start()].strip()))
                elif "(" not in declarator:
                    name = re.search(r"(\w+)\s*$", declarator.strip())
                    if not name:
                        continue
                    members.append((name.group(1), declarator.strip()[:name.start()].strip()))
                else:
                    continue
                if default is not None:
                    defaults[members[-1][0]] = normalise(default, {})
            records[m.group(1)] = members
            DEFAULTS[m.group(1)] = defaults
            if path in ROUTINE_RECORD_HEADERS:
                ROUTINE_RECORDS.add(m.group(1))
    for joined, parts in JOINED_RECORDS.items():
        records[joined] = [member for part in parts for member in records[part]]
        DEFAULTS[joined] = {k: v for part in parts for k, v in DEFAULTS[part].items()}
    return records


class Record:
    """A record's value: slot name -> value text, or -> Record for a member that is a record."""

    def __init__(self, kind: str, records, base: "Record | None" = None):
        self.kind = kind
        self.slots: dict[str, object] = {}
        for name, typ in records.get(kind, []):
            if base is not None:
                v = base.slots[name]
                self.slots[name] = v.copy() if isinstance(v, Record) else dict(v) if isinstance(v, dict) else v
            elif typ in records:
                self.slots[name] = Record(typ, records)
            else:
                self.slots[name] = DEFAULTS.get(kind, {}).get(name, ZERO)

    def copy(self) -> "Record":
        return Record(self.kind, RECORDS, self)

    def flat(self, prefix: str = "") -> dict[str, str]:
        out = {}
        for name, v in self.slots.items():
            if isinstance(v, Record):
                out.update(v.flat(f"{prefix}{name}."))
            elif isinstance(v, dict):
                for k, e in v.items():
                    out[f"{prefix}{name}[{k}]" if k != "" else f"{prefix}{name}"] = e
            else:
                out[prefix + name] = v
        return out

    def __eq__(self, other) -> bool:
        return isinstance(other, Record) and self.flat() == other.flat()


# ---- tables -----------------------------------------------------------------------------------------

class Table:
    def __init__(self, name: str, kind: str, path: pathlib.Path, line: int):
        self.name, self.kind, self.path, self.line = name, kind, path, line
        self.base: str | None = None
        self.value: Record | None = None
        self.problems: list[str] = []
        self.copied: set[str] = set()  # the tables a slot of this one was set to, whole
        self.set_at: dict[str, int] = {}  # slot path -> the line of this table that set it
        # a layer (`constexpr DialectGrammar with_x(DialectGrammar g) {...}`): the slots it sets on the table it
        # is given, as (slot path, value, line); a table that starts from `with_x(base())` takes them
        self.layer: list[tuple[str, str, int]] | None = None
        self.layers: list[str] = []  # the layers this table starts from


def normalise(value: str, aliases: dict[str, str]) -> str:
    v = re.sub(r"\s+", " ", value.strip())
    v = re.sub(r"\s*([<>(),])\s*", r"\1", v)
    if v.startswith("&"):
        v = v[1:]
    v = re.sub(r"^std::addressof\((\w+)\)$", r"\1", v)  # a list named without `&`
    v = aliases.get(v, v)
    if v in ("nullptr", "false", "0", "{}", "std::nullopt"):
        return ZERO
    return v


def read_tables(sources=TABLE_SOURCES):
    tables: dict[str, Table] = {}
    order: list[Table] = []
    aliases: dict[str, str] = {}
    for path in sources:
        raw = path.read_text()
        text = strip_comments(raw)
        for m in re.finditer(r"^(?:inline )?constexpr auto (\w+) =\s*(.*?);$", text, flags=re.M | re.S):
            aliases[m.group(1)] = normalise(m.group(2), {})
        copies = re.compile(r"^(?:inline )?constexpr (\w+) (\w+) = (\w+)\(\);$", re.M)
        head = re.compile(r"^[ \t]*(?:static )?(?:inline )?constexpr (\w+) (\w+)"
                          r"(\(\) \{|\(\w+ \w+\) \{|\s*=\s*\[\]\s*\{|\{)", re.M)
        found = sorted([*copies.finditer(text), *head.finditer(text)], key=lambda m: m.start())
        for m in found:
            if m.re is copies:
                if m.group(1) in RECORDS and m.group(3) in tables:
                    t = Table(m.group(2), m.group(1), path, text.count("\n", 0, m.start()) + 1)
                    t.base, t.value = m.group(3), tables[m.group(3)].value.copy()
                    tables[t.name] = t
                    order.append(t)
                continue
            kind, name, opener = m.groups()
            end = matching(text, m.end() - 1)
            body = text[m.end():end]
            if kind not in RECORDS:
                continue
            t = Table(name, kind, path, text.count("\n", 0, m.start()) + 1)
            if opener == "{" and body.strip() and not body.lstrip().startswith("."):
                if kind not in ROUTINE_RECORDS:
                    continue  # a small value (a quote pair, a binding power), not a table
                t.value = Record(kind, RECORDS)
                t.problems.append(Problem("members given by position, which the check cannot read: name them"))
                tables[name] = t
                order.append(t)
                continue
            line_at = lambda offset, base=m.end(): text.count("\n", 0, base + offset) + 1  # noqa: E731
            layer = re.fullmatch(r"\((\w+) (\w+)\) \{", opener)
            if layer:
                if layer.group(1) != kind:
                    continue  # a routine taking a record, not a layer of tables
                read_layer(t, layer.group(2), body, line_at)
            elif opener == "{":
                t.value = Record(kind, RECORDS)
                for at, item in split_initialisers(body):
                    d = re.fullmatch(r"\.(\w+)\s*=\s*(.*)", item, flags=re.S)
                    if not d:
                        t.problems.append(Problem(f"unread initialiser `{item}`", line_at(at)))
                        continue
                    assign(t, d.group(1), d.group(2), aliases, tables, line=line_at(at))
            else:
                evaluate(t, body, aliases, tables, line_at)
            tables[name] = t
            order.append(t)
    return tables, order


def assign(t: Table, path: str, value: str, aliases, tables, seen=None, line: int = 0) -> None:
    def problem(text: str) -> None:
        t.problems.append(Problem(text, line or t.line))

    parts = re.findall(r"(\w+)(?:\[([^\]]+)\])?", path)
    rec = t.value
    for name, _ in parts[:-1]:
        slot = rec.slots.get(name)
        if not isinstance(slot, Record):
            problem(f"`{path}`: {rec.kind} has no record member `{name}`")
            return
        rec = slot
    name, index = parts[-1]
    if name not in rec.slots:
        problem(f"`{path}`: {rec.kind} has no member `{name}`")
        return
    if seen is not None:
        if path in seen:
            problem(f"`{path}` is set twice")
        seen.add(path)
    t.set_at[path] = line or t.line
    old = rec.slots[name]
    value_text = value.strip()
    callee = re.fullmatch(r"(\w+)(\(\))?", value_text)
    if isinstance(old, Record):
        if callee and callee.group(1) in tables:
            new = tables[callee.group(1)].value.copy()
            t.copied.add(callee.group(1))
        elif re.fullmatch(r"\w+\{\}", value_text):
            new = Record(old.kind, RECORDS)
        else:
            problem(f"`{path}`: cannot read the record value `{value_text}`")
            return
        if new == old:
            problem(f"`{path} = {value_text}` sets the record to the value it already has")
        rec.slots[name] = new
        return
    new_value = normalise(value_text, aliases)
    if index:
        elements = old if isinstance(old, dict) else {"": old}
        key = normalise(index, {})
        if elements.get(key) == new_value:
            problem(f"`{path} = {value_text}` sets the slot to the value it already has")
        elements[key] = new_value
        rec.slots[name] = elements
        return
    if old == new_value:
        problem(f"`{path} = {value_text}` sets the slot to the value it already has")
    rec.slots[name] = new_value


def read_layer(t: Table, var: str, body: str, line_at) -> None:
    """A layer's slots, as written; they are checked on each table that starts from the layer."""
    t.value, t.layer = Record(t.kind, RECORDS), []
    done = False
    for at, s in split_with_offsets(body):
        a = re.fullmatch(rf"{var}\.([\w.\[\]:]+)\s*=\s*(.*)", s, flags=re.S)
        if a and not done:
            t.layer.append((a.group(1), a.group(2), line_at(at)))
        elif s == f"return {var}" and not done:
            done = True
        else:
            t.problems.append(Problem(f"unread line `{s[:70]}`", line_at(at)))
    if not done:
        t.problems.append(Problem("no `return` of the table", t.line))


def apply_layer(t: Table, layer: Table, aliases, tables) -> None:
    """Sets the layer's slots on `t`; what is wrong with a line of the layer is the layer's problem."""
    t.layers.append(layer.name)
    seen: set[str] = set()
    for path, value, line in layer.layer:
        scratch = Table(layer.name, layer.kind, layer.path, layer.line)
        scratch.value = t.value
        assign(scratch, path, value, aliases, tables, seen, line)
        for problem in scratch.problems:
            text = f"{problem} (on {t.base})"
            if text not in layer.problems:
                layer.problems.append(Problem(text, problem.line))


def evaluate(t: Table, body: str, aliases, tables, line_at=lambda offset: 0) -> None:
    seen: set[str] = set()
    var = None
    for at, s in split_with_offsets(body):
        line = line_at(at)
        start = re.fullmatch(rf"{t.kind} (\w+)(?:\{{\}}|\s*=\s*(\w+)(\(\))?|\s*=\s*(\w+)\((\w+)\(\)\))", s)
        if var is None and start and start.group(4):
            var = start.group(1)
            base, layer = tables.get(start.group(5)), tables.get(start.group(4))
            t.value = Record(t.kind, RECORDS)
            if base is None or layer is None or layer.layer is None:
                t.problems.append(Problem(f"starts from `{start.group(4)}({start.group(5)}())`, which is no layer of "
                                          "a table", line))
            else:
                t.base = base.name
                t.value = base.value.copy()
                apply_layer(t, layer, aliases, tables)
            continue
        if var is None and start:
            var = start.group(1)
            if start.group(2):
                base = tables.get(start.group(2))
                if base is None:
                    t.problems.append(Problem(f"starts from `{start.group(2)}`, which is no table", line))
                    t.value = Record(t.kind, RECORDS)
                else:
                    t.base = base.name
                    t.value = base.value.copy()
            else:
                t.value = Record(t.kind, RECORDS)
            continue
        if var is not None and s == f"return {var}":
            var = "done"
            continue
        a = re.fullmatch(rf"{var}\.([\w.\[\]:]+)\s*=\s*(.*)", s, flags=re.S) if var and var != "done" else None
        if a:
            assign(t, a.group(1), a.group(2), aliases, tables, seen, line)
        else:
            t.problems.append(Problem(f"unread line `{s[:70]}`", line))
    if t.value is None:
        t.value = Record(t.kind, RECORDS)
    if var != "done":
        t.problems.append(Problem("no `return` of the table", t.line))


# ---- statement rule rows -------------------------------------------------------------------------

def statement_end(text: str, i: int) -> int:
    """The index of the `;` ending the statement that runs from `i` (outside brackets and literals)."""
    depth = 0
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c in "\"'":
            i = skip_literal(text, i)
        elif c == ";" and depth == 0:
            return i
        i += 1
    return len(text)


def args_of(text: str) -> list[str]:
    """The comma-separated items of `text` outside brackets, template arguments and literals (a lambda's body
    stays whole; a `<` inside brackets may be a comparison, so angles count only outside them)."""
    out, depth, angles, start, i = [], 0, 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and depth == 0:
            angles += 1
        elif c == ">" and depth == 0 and text[i - 1:i] != "-":
            angles -= 1
        elif c in "\"'":
            i = skip_literal(text, i)
        elif c == "," and depth == 0 and angles == 0:
            out.append(text[start:i])
            start = i + 1
        i += 1
    out.append(text[start:])
    return [a.strip() for a in out if a.strip()]


def braced_items(text: str) -> list[str]:
    """The contents of the `{...}` items of a braced list of rows, each whole (a lambda row's braces included)."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "{":
            end = matching(text, i)
            out.append(text[i + 1:end])
            i = end
        elif text[i] in "\"'":
            i = skip_literal(text, i)
        i += 1
    return out


class RuleLists(dict):
    """The rule lists by name (a dialect's statement list by the dialect, `postgres`; a list of words after CREATE
    or ALTER by its own name, `POSTGRES_CREATE_RULES`), each expanded into its rows as written."""


def read_rule_lists(sources=RULE_SOURCES) -> RuleLists:
    """Every named list of statement rules, expanded into its rows in dispatch order, by dialect (`postgres`);
    and every list of object rules after CREATE or ALTER, by its name (`POSTGRES_CREATE_RULES`). A file's own
    parts (`CREATE_OBJECTS` in several files) are read with that file's list; the shared parts of a header with
    all."""
    shared: dict[str, str] = {}
    templates: dict[str, tuple[list[str], str]] = {}
    lists: dict[str, tuple[str, dict[str, str], int]] = {}
    for at, path in enumerate(sources):
        text = strip_comments(path.read_text())
        defs = shared if path.suffix == ".h" else {}
        for m in re.finditer(r"^[ \t]*(?:inline )?constexpr auto (\w+)\s*=\s*", text, flags=re.M):
            end = statement_end(text, m.end())
            defs[m.group(1)] = text[m.end():end]
        for m in re.finditer(r"std::array<\w+, 0> (\w+)\{\};", text):
            defs[m.group(1)] = "join()"
        for m in re.finditer(r"template <const auto& (\w+)>\s*inline constexpr auto (\w+)\s*=\s*", text):
            templates[m.group(2)] = ([m.group(1)], text[m.end():statement_end(text, m.end())])
        for m in re.finditer(r"consteval auto (\w+)\(([^)]*)\)\s*\{\s*return ", text):
            params = re.findall(r"&\s*(\w+)", m.group(2))
            templates[m.group(1)] = (params, text[m.end():statement_end(text, m.end())])
        for m in re.finditer(r"constinit const (StatementRules|ObjectRules) (\w+)\s*=\s*(.*?)\.list\(\);", text,
                             flags=re.S):
            kind, name, expr = m.groups()
            key = name.removesuffix("_STATEMENT_RULES").lower() if kind == "StatementRules" else name
            lists[key] = (expr.replace("rule_rows::", ""), defs, at)

    def rows(expr: str, env: dict[str, list[str]], defs: dict[str, str], at: int) -> list[str]:
        # the rows name their builders by qualified name (korvel::rule_table, rule_rows::join)
        expr = re.sub(r"\b(?:korvel|rule_rows)::", "", re.sub(r"\s+", " ", expr.strip()))
        if expr in env:
            return env[expr]
        if expr in defs or expr in shared:
            return rows(defs.get(expr) or shared[expr], env, defs, at)
        t = re.fullmatch(r"(\w+)<(\w+)>", expr)
        if t and t.group(1) in templates:
            params, body = templates[t.group(1)]
            return rows(body, {params[0]: rows(t.group(2), env, defs, at)}, defs, at)
        call = re.fullmatch(r"(\w+)\((.*)\)", expr)
        if call and call.group(1) in ("part", "object_part"):
            out = []
            for item in braced_items(call.group(2).strip()[1:-1]):
                out.append(re.sub(r"\s+", " ", item).strip())
            return out
        if call and call.group(1) in ("join", "rule_table") or expr == "join()":
            if expr == "join()":
                return []
            return [r for a in args_of(call.group(2)) for r in rows(a, env, defs, at)]
        if call and call.group(1) in templates:
            params, body = templates[call.group(1)]
            values = args_of(call.group(2))
            return rows(body, {p: rows(v, env, defs, at) for p, v in zip(params, values)}, defs, at)
        return [f"<{expr}>"]

    return RuleLists({d: rows(e, {}, defs, at) for d, (e, defs, at) in lists.items()})


# ---- reports -------------------------------------------------------------------------------------

def table_of(tables, dialect: str, suffix: str) -> Table | None:
    for name in (f"{dialect.upper()}_{suffix}", dialect):
        if name in tables:
            return tables[name]
    return None


def element(flat: dict[str, str], slot: str) -> str:
    """A slot's value; an array element no line set is shown as the element of the array's value."""
    if slot in flat:
        return flat[slot]
    array, _, index = slot.partition("[")
    return f"{flat.get(array, ZERO)}[{index}"


def differences(a: Table, b: Table) -> list[str]:
    fa, fb = a.value.flat(), b.value.flat()
    out = []
    for slot in sorted(set(fa) | set(fb), key=lambda s: (list(fa).index(s) if s in fa else len(fa), s)):
        va, vb = element(fa, slot), element(fb, slot)
        if va != vb and slot != "dialect":
            out.append(f"  {slot}: {vb} -> {va}")
    return out


def records_of(tables, grammar: Table) -> list[tuple[Table, list[str]]]:
    """The records a dialect's grammar table uses besides its sub-tables, with the slots that name them: every
    record its table file declares, every record a slot names as a routine's record (`f<RECORD>`,
    `f<RECORD,&g>`) and every record a slot holds (`&RECORD`)."""
    named: dict[str, list[str]] = {}
    for slot, value in grammar.value.flat().items():
        if grammar.base and slot not in grammar.set_at:
            continue  # a slot the base table set names the base's record
        for record in [*re.findall(r"[<,](\w+)(?=[,>])", value), value]:
            if record in tables and tables[record] is not grammar:
                named.setdefault(record, []).append(slot)
    found = [t for t in tables.values() if t.path.parent == grammar.path.parent and t is not grammar
             and t.name not in grammar.copied]
    found += [tables[r] for r in named if tables[r] not in found]
    return [(t, named.get(t.name, [])) for t in found]


def record_report(tables, record: Table, slots: list[str]) -> list[str]:
    base = tables.get(record.base or "")
    against = base.name if base else f"the defaults of {record.kind}"
    named = f", named by {', '.join(slots)}" if slots else ""
    if record.path.name != "table.cpp":
        named += f", declared in {record.path.name}"
    if base is None:
        base = Table(against, record.kind, record.path, record.line)
        base.value = Record(record.kind, RECORDS)
    return [f"record {record.name} ({record.kind}) against {against}{named}:",
            *(differences(record, base) or ["  (none)"])]


def rules_of(tables, grammar: Table, rule_lists) -> tuple[str, list[str]]:
    name = grammar.value.flat().get("stmt.rules", "")
    m = re.fullmatch(r"(\w+)_STATEMENT_RULES", name)
    key = m.group(1).lower() if m else ""
    return key, rule_lists.get(key, [])


def report(dialect: str, against: str | None) -> int:
    tables, _ = read_tables()
    rule_lists = read_rule_lists()
    grammar = table_of(tables, dialect, "GRAMMAR")
    if grammar is None:
        print(f"no grammar table for `{dialect}`", file=sys.stderr)
        return 2
    base = table_of(tables, against, "GRAMMAR") if against else tables.get(grammar.base or "")
    if base is None:
        print(f"no grammar table for `{against}`", file=sys.stderr)
        return 2
    through = f" through {', '.join(grammar.layers)}" if grammar.layers and base.name == grammar.base else ""
    print(f"grammar table {grammar.name} against {base.name}{through}:")
    print("\n".join(differences(grammar, base)) or "  (none)")
    for record, slots in records_of(tables, grammar):
        print("\n".join(record_report(tables, record, slots)))
    mine, theirs = rules_of(tables, grammar, rule_lists), rules_of(tables, base, rule_lists)
    print(f"statement rule rows ({mine[0]} list against {theirs[0]} list):")
    diff = [l for l in difflib.unified_diff(theirs[1], mine[1], lineterm="", n=0) if l[:1] in "+-"
            and not l.startswith(("+++", "---"))]
    print("\n".join(f"  {l[0]} {{{l[1:]}}}" for l in diff) or "  (none)")
    feats = table_of(tables, dialect, "FEATURES")
    other = table_of(tables, against, "FEATURES") if against else tables.get(feats.base or "") if feats else None
    if feats and other:
        print(f"feature record {feats.name} against {other.name}:")
        print("\n".join(differences(feats, other)) or "  (none)")
    return 0


def check() -> int:
    tables, order = read_tables()
    bad = 0
    for t in order:
        for problem in t.problems:
            print(f"{t.path.relative_to(ROOT)}:{getattr(problem, 'line', 0) or t.line}: {t.name}: {problem}")
            bad += 1
    print(f"{len(order)} tables read, {bad} problems")
    return 1 if bad else 0


DEFAULTS: dict[str, dict[str, str]] = {}
ROUTINE_RECORDS: set[str] = set()  # the record types a routine takes, whose values must be readable
RECORDS = read_records()


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("dialect", nargs="?")
    ap.add_argument("--against", help="a dialect or a base table (lenient_table, server_table, ...)")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    if args.check:
        return check()
    if not args.dialect:
        ap.error("name a dialect, or --check")
    return report(args.dialect, args.against)


if __name__ == "__main__":
    sys.exit(main())
