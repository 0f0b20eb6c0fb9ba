"""The edits tools/rebuild_cost.py measures, each a list of steps placed by an
anchor rather than by line numbers and context: a step inserts its text next
to the one line its pattern matches (or replaces the match), so an edit goes
on applying while the lines around it change, and a step whose anchor is gone
or no longer unique fails naming the edit, the file and the pattern.

The anchors are the heads of lists and the ends of files, not the lines a real
edit of the same kind touches (the last row of a list, the end of a
statement group), so that a statement, text or fact added to the tree does not
collide with the edit that models it; a value that must follow the tree (the
next free statement position) is read from it when the edit is applied.
"""

import dataclasses
import pathlib
import re
from typing import Callable, Union

Text = Union[str, Callable[[pathlib.Path], str]]


class EditError(Exception):
    pass


@dataclasses.dataclass
class Insert:
    """Inserts `text` after the last line (or, with before=True, before the
    first line) of the one match of `pattern` in `path`; `occurrence` picks
    one of several matches by its index (0 the first, -1 the last)."""
    path: str
    pattern: str
    text: Text
    before: bool = False
    occurrence: Union[int, None] = None


@dataclasses.dataclass
class Replace:
    """Replaces the one match of `pattern` in `path` (re.sub's template)."""
    path: str
    pattern: str
    text: Text


@dataclasses.dataclass
class Create:
    """Writes the new file `path`."""
    path: str
    text: Text


def statement_positions(src: pathlib.Path) -> list:
    """The positions the Statement variants' rows give, in the rows' order."""
    positions = []
    for name in ("syntax/ast/query_groups.h", "syntax/ast/statement_groups.h"):
        text = (src / "src" / name).read_text()
        for m in re.finditer(r"\b(?:S\(X, a, \w+, [\w:]+, \w+, \w+, (\d+)\)|V\(X, a, \w+, (\d+)[,)])", text):
            positions.append(int(m.group(1) or m.group(2)))
    return positions


def next_statement_position(src: pathlib.Path) -> int:
    """The next free position of a Statement variant: one past every row's."""
    positions = statement_positions(src)
    if not positions:
        raise EditError("no statement rows found in syntax/ast/*_groups.h")
    return max(positions) + 1


POSTGRES = "src/frontend/parser/dialects/postgres"
END_OF_NAMESPACE = r"^}  // namespace korvel$"
FIRST_INCLUDE = r"^#include "

EDITS = {
    # a statement of one dialect: its node, its routine and rule row in the
    # dialect's folder, its printer
    "new_statement": [
        Insert("src/syntax/ast/utility_maintenance.h", r"^KORVEL_RECORD\(CheckpointStatement,",
               "\nstruct PingStatement {\n  std::optional<Ident> server;\n  Meta meta;\n};\n"
               "KORVEL_RECORD(PingStatement, server, meta)\n"),
        Insert("src/syntax/ast/statement_groups.h", r"^#define KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE\(",
               lambda src: f"  S(X, a, Ping, PingStatement, ping, render_ping, {next_statement_position(src)}) \\\n"),
        Insert(f"{POSTGRES}/postgres.h", END_OF_NAMESPACE,
               "// PING (utility.cpp)\nResult<Statement> parse_postgres_ping(Parser& p);\n\n", before=True, occurrence=-1),
        Replace(f"{POSTGRES}/rule_lists.h", r"(POSTGRES_ROWS = rule_table\()",
                r'\1part({{"ping", nullptr, &parse_postgres_ping}}), '),
        Insert(f"{POSTGRES}/utility.cpp", FIRST_INCLUDE, '#include "frontend/parser/engine/list.h"\n',
               occurrence=0),
        Insert(f"{POSTGRES}/utility.cpp", END_OF_NAMESPACE,
               "Result<Statement> parse_postgres_ping(Parser& p) {\n"
               "  Span start = TRY(p.current_span());\n"
               "  TRY(p.bump_peeked());\n"
               "  std::optional<Ident> server;\n"
               "  if (TRY(p.peek_is_col_id())) server = TRY(parse_identifier_item(p));\n"
               "  return finish_statement_first<Statement::Ping>(p, start, PingStatement{server, Meta{}});\n"
               "}\n\n", before=True, occurrence=-1),
        Insert("src/syntax/render/utility_maintenance.h", r"^namespace korvel \{$", "struct PingStatement;\n"
               "bool render_ping(const PingStatement& s, const RenderContext& ctx, RenderOut& out);\n"),
        Insert("src/syntax/render/utility_maintenance.cpp", END_OF_NAMESPACE,
               "bool render_ping(const PingStatement& s, const RenderContext& ctx, RenderOut& out) {\n"
               '  out.put("PING");\n'
               "  if (!s.server) return true;\n"
               "  out.put(' ');\n"
               "  return render_ident(*s.server, ctx, out);\n"
               "}\n\n", before=True, occurrence=-1),
    ],
    # an entry of the expected-text catalogue raised by one routine
    "new_message": [
        Insert("src/frontend/parser/expected/utility.def", r"^KORVEL_EXPECTED\(",
               'KORVEL_EXPECTED(CHECKPOINT_AFTER_FORCE, "`CHECKPOINT` after `FORCE`")\n', before=True,
               occurrence=0),
        Insert("src/frontend/parser/utility/maintenance_statements.cpp",
               r"^  bool force = TRY\(p\.eat_contextual_keyword\(KW_FORCE\)\);$",
               "  if (force && !TRY(p.peek_is_contextual_keyword(KW_CHECKPOINT)))\n"
               "    return Fail(p.error_expected(expect::CHECKPOINT_AFTER_FORCE));\n"),
    ],
    # a member of a render-side record of target facts, read by one printer
    # (its default keeps every target's output, so no row needs it)
    "render_fact": [
        Insert("src/syntax/render/facts/spellings.h", r"^struct TargetSpellings \{$",
               "  bool force_checkpoint = true;     // FORCE CHECKPOINT; else CHECKPOINT\n"),
        Insert("src/syntax/render/utility_maintenance.cpp", FIRST_INCLUDE,
               '#include "syntax/render/facts/spellings.h"\n', before=True, occurrence=0),
        Replace("src/syntax/render/utility_maintenance.cpp", r'out\.put\(s\.force \? "FORCE CHECKPOINT"',
                'out.put(s.force && target_spellings(ctx.options.dialect).force_checkpoint ? "FORCE CHECKPOINT"'),
    ],
    # a member of a record of target facts (the types'), read by one printer
    # (its default keeps every target's output, so no dialect's record sets it)
    "target_fact": [
        Insert("src/syntax/render/facts/type_facts.h", r"^struct TargetTypeFacts \{$",
               "  bool time_precision_written = false;  // TIME(p) kept where time_takes_no_precision\n"),
        Replace("src/syntax/render/types.cpp",
                r"if \(!target_type_facts\(p\.ctx\.options\.dialect\)\.time_takes_no_precision\)",
                "if (!target_type_facts(p.ctx.options.dialect).time_takes_no_precision ||\n"
                "      target_type_facts(p.ctx.options.dialect).time_precision_written)"),
    ],
    # a binary operator of two dialects with a binding power of its own: its
    # operator row (scanned where it is bound), its precedence row and the
    # records' powers
    "new_operator": [
        Insert("src/syntax/dialect/feature_records.h", r"^constexpr DialectRecord standard_features\(\) \{\n  DialectRecord f\b.*$",
               "  f.binding_powers[prec::SHIFT_PIPE] = ABSENT;\n"),
        Insert("src/syntax/dialect/feature_records.h",
               r"^inline constexpr DialectRecord POSTGRES_FEATURES = \[\] \{\n  DialectRecord f\b.*$",
               "  f.binding_powers[prec::SHIFT_PIPE] = {L, 48, 49};\n"),
        Insert("src/syntax/dialect/feature_records.h",
               r"^inline constexpr DialectRecord DUCKDB_FEATURES = \[\] \{\n  DialectRecord f\b.*$",
               "  f.binding_powers[prec::SHIFT_PIPE] = {L, 48, 49};\n"),
        Insert("src/syntax/dialect/precedence.h", r"^  X\(AT_TIME_ZONE, __VA_ARGS__\)",
               "  X(SHIFT_PIPE, __VA_ARGS__) /* ShiftPipe */ \\\n", before=True),
        Insert("src/syntax/vocab/operator_rows.h", r"^  BINARY\(BitwiseOr, ",
               '  OPERATOR(ShiftPipe, ShiftPipe, prec(SHIFT_PIPE), "<<|", scanned_where_bound) \\\n', before=True),
        Insert("tests/cpp/parser/test_operator_rows.cpp", r"^constexpr Reading READINGS\[\] = \{$",
               '    {"ShiftPipe", Dialect::Duckdb, "a <<| b"},\n'),
    ],
    # the same operator scanned under a flag of its own: the flag in the
    # records' operator spellings, set by the two dialects
    "new_operator_flag": [
        Insert("src/syntax/dialect/feature_records.h", r"^constexpr DialectRecord standard_features\(\) \{\n  DialectRecord f\b.*$",
               "  f.binding_powers[prec::SHIFT_PIPE] = ABSENT;\n"),
        Insert("src/syntax/dialect/feature_records.h",
               r"^inline constexpr DialectRecord POSTGRES_FEATURES = \[\] \{\n  DialectRecord f\b.*$",
               "  f.binding_powers[prec::SHIFT_PIPE] = {L, 48, 49};\n  f.shift_pipe_operator = true;\n"),
        Insert("src/syntax/dialect/feature_records.h",
               r"^inline constexpr DialectRecord DUCKDB_FEATURES = \[\] \{\n  DialectRecord f\b.*$",
               "  f.binding_powers[prec::SHIFT_PIPE] = {L, 48, 49};\n  f.shift_pipe_operator = true;\n"),
        Insert("src/syntax/dialect/operator_spellings.h", r"^struct OperatorSpellings \{$",
               "  bool shift_pipe_operator;  // <<|\n"),
        Insert("src/syntax/dialect/precedence.h", r"^  X\(AT_TIME_ZONE, __VA_ARGS__\)",
               "  X(SHIFT_PIPE, __VA_ARGS__) /* ShiftPipe */ \\\n", before=True),
        Insert("src/syntax/vocab/operator_rows.h", r"^  BINARY\(BitwiseOr, ",
               '  OPERATOR(ShiftPipe, ShiftPipe, prec(SHIFT_PIPE), "<<|", scanned_if(shift_pipe_operator)) \\\n',
               before=True),
        Insert("tests/cpp/parser/test_operator_rows.cpp", r"^constexpr Reading READINGS\[\] = \{$",
               '    {"ShiftPipe", Dialect::Duckdb, "a <<| b"},\n'),
    ],
    # a new file of the parser, a helper of one folder
    "new_file": [
        Create("src/frontend/parser/access/audit.cpp",
               "// A helper of the access statements, in a file of its own.\n"
               '#include "frontend/parser/access/access.h"\n\n'
               "namespace korvel {\nnamespace {\n\n"
               '[[maybe_unused]] bool audit_word(std::string_view word) { return word == "audit"; }\n\n'
               "}  // namespace\n}  // namespace korvel\n"),
    ],
}


def _text(step, src):
    return step.text(src) if callable(step.text) else step.text


def _one_match(name, step, text):
    matches = list(re.finditer(step.pattern, text, re.M))
    occurrence = getattr(step, "occurrence", None)
    if not matches or (len(matches) > 1 and occurrence is None):
        found = "no line" if not matches else f"{len(matches)} places"
        raise EditError(f"{name}: {step.path}: /{step.pattern}/ matches {found}, not one")
    return matches[occurrence or 0]


def planned(name: str, src: pathlib.Path) -> dict:
    """{path: new text, or None for a file the edit creates} for edit `name`
    applied to the tree at `src`, and {path: old text, None when new}: what
    apply() writes and what revert() restores. Raises EditError when a step
    does not find its place."""
    if name not in EDITS:
        raise EditError(f"no edit {name}: the edits are {', '.join(sorted(EDITS))}")
    new, old = {}, {}
    for step in EDITS[name]:
        path = src / step.path
        if isinstance(step, Create):
            if path.exists() or step.path in new:
                raise EditError(f"{name}: {step.path} exists already")
            new[step.path], old[step.path] = _text(step, src), None
            continue
        if step.path not in new:
            if not path.is_file():
                raise EditError(f"{name}: no file {step.path}")
            old[step.path] = new[step.path] = path.read_text()
        text = new[step.path]
        m = _one_match(name, step, text)
        if isinstance(step, Replace):
            text = text[:m.start()] + m.expand(_text(step, src)) + text[m.end():]
        else:
            at = text.rfind("\n", 0, m.start()) + 1 if step.before else text.find("\n", m.end()) + 1 or len(text)
            text = text[:at] + _text(step, src) + text[at:]
        new[step.path] = text
    return new, old


def apply(name: str, src: pathlib.Path) -> dict:
    """Applies edit `name` to the tree at `src`; returns what revert() needs."""
    new, old = planned(name, src)
    for rel, text in new.items():
        (src / rel).parent.mkdir(parents=True, exist_ok=True)
        (src / rel).write_text(text)
    return old


def revert(src: pathlib.Path, old: dict) -> None:
    for rel, text in old.items():
        if text is None:
            (src / rel).unlink()
        else:
            (src / rel).write_text(text)
