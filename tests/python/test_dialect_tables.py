"""The dialect tables read as their differences: every grammar table, sub-record and feature record starts from
its base and sets only slots whose value it changes (tools/dialect_diff.py reads them from the sources)."""


import re

import pytest

from helpers import ROOT, load_tool

dialect_diff = load_tool("dialect_diff")


def test_every_table_sets_only_slots_it_changes():
    _, order = dialect_diff.read_tables()
    problems = [f"{t.path.name}: {t.name}: {p}" for t in order for p in t.problems]
    assert problems == []


@pytest.mark.parametrize(
    "dialect, table_base, feature_base",
    [*((d, "standard_table", "standard_features")
       for d in ["ansi", "bigquery", "clickhouse", "databricks", "hive", "mssql", "redshift", "snowflake"]),
     ("postgres", "standard_table", "postgres_base_features"),
     ("mysql", "server_table", "server_features"), ("sqlite", "server_table", "server_features"),
     ("duckdb", "lenient_table", "postgres_base_features"),
     ("lenient", "lenient_table", "postgres_base_features")],
)
def test_each_dialect_starts_from_its_base(dialect, table_base, feature_base):
    tables, _ = dialect_diff.read_tables()
    assert tables[f"{dialect.upper()}_GRAMMAR"].base == table_base
    assert tables[f"{dialect.upper()}_FEATURES"].base == feature_base


# A table written into a scratch source beside the base tables, and what the check says of it.
CASES = [
    ("g.stmt.drop = &parse_drop_standard;",
     ["`stmt.drop = &parse_drop_standard` sets the slot to the value it already has"]),
    ("g.expr.predicates = STANDARD_PREDICATES;",
     ["`expr.predicates = STANDARD_PREDICATES` sets the record to the value it already has"]),
    ("g.expr.predicates.overlaps = false;",
     ["`expr.predicates.overlaps = false` sets the slot to the value it already has"]),
    ("g.stmt.drop = &parse_drop_a;\n  g.stmt.drop = &parse_drop_b;", ["`stmt.drop` is set twice"]),
    ("g.stmt.no_such_form = &parse_drop;", ["`stmt.no_such_form`: StatementForms has no member `no_such_form`"]),
    ("if (true) g.stmt.drop = &parse_drop;", ["unread line `if (true) g.stmt.drop = &parse_drop`"]),
    ("g.stmt.drop = &parse_drop;\n  g.expr.postfix.subscript = true;", []),
]


@pytest.mark.parametrize("body, expected", CASES)
def test_the_check_names_every_line_that_changes_nothing(tmp_path, body, expected):
    source = tmp_path / "table.cpp"
    source.write_text("constexpr DialectGrammar SCRATCH_GRAMMAR = [] {\n  DialectGrammar g = standard_table();\n  "
                      f"{body}\n  return g;\n}}();\n")
    tables, _ = dialect_diff.read_tables([dialect_diff.TABLE_SOURCES[0], source])
    assert tables["SCRATCH_GRAMMAR"].problems == expected


def test_a_designated_record_lists_only_its_set_members(tmp_path):
    source = tmp_path / "table.cpp"
    source.write_text("constexpr PostfixForms SCRATCH_POSTFIX{\n    .cast = true,\n    .subscript = false,\n};\n")
    tables, _ = dialect_diff.read_tables([source])
    assert tables["SCRATCH_POSTFIX"].problems == ["`subscript = false` sets the slot to the value it already has"]


def test_mysql_against_lenient_shows_slots_and_rule_rows(capsys):
    assert dialect_diff.report("mysql", "lenient") == 0
    lines = capsys.readouterr().out.splitlines()
    assert lines[0] == "grammar table MYSQL_GRAMMAR against LENIENT_GRAMMAR:"
    for line in [
        "  stmt.insert: parse_insert_lenient -> parse_insert_of<MYSQL_INSERT>",
        "  expr.predicates.overlaps: true -> {}",
        "statement rule rows (mysql list against lenient list):",
        '  - {KW_MERGE, nullptr, lead<&F::merge>}',
        "  stmt.create: dispatch_create_of<LENIENT_CREATE> -> dispatch_create_of<MYSQL_CREATE>",
    ]:
        assert line in lines


def test_mysql_feature_facts_are_shown_against_the_server_base(capsys):
    assert dialect_diff.report("mysql", None) == 0
    out = capsys.readouterr().out.split("feature record MYSQL_FEATURES against server_features:\n")
    assert len(out) == 2
    for line in [
        "  identifier_quote_pairs: {DQ} -> {BQ}",
        "  pipes_as_or: {} -> true",
        "  byte_classes[0x0B]: shared_byte_classes()[0x0B] -> BC_WHITESPACE",
        "  binding_powers[prec::SHIFT]: {L,45,46} -> {L,47,48}",
    ]:
        assert line in out[1].splitlines()


def test_a_dialect_alone_is_shown_against_its_base(capsys):
    assert dialect_diff.report("redshift", None) == 0
    out = capsys.readouterr().out.splitlines()
    assert out[:3] == [
        "grammar table REDSHIFT_GRAMMAR against standard_table:",
        "  from.named_table_factor: parse_named_table_factor_restricted -> parse_named_table_factor_redshift_like",
        "statement rule rows (standard list against standard list):",
    ]


@pytest.mark.parametrize(
    "body, line, problem",
    [("g.stmt.drop = &parse_drop_a;\n  g.stmt.insert = &parse_insert_standard;", 4,
      "`stmt.insert = &parse_insert_standard` sets the slot to the value it already has"),
     ("g.stmt.drop = &parse_drop_a;\n\n  g.stmt.drop = &parse_drop_b;", 5, "`stmt.drop` is set twice"),
     ("/* a comment\n     of two lines */\n  if (true) g.stmt.drop = &parse_drop;", 5,
      "unread line `if (true) g.stmt.drop = &parse_drop`")],
)
def test_the_check_names_the_line_of_the_problem(tmp_path, capsys, monkeypatch, body, line, problem):
    source = tmp_path / "table.cpp"
    source.write_text("constexpr DialectGrammar SCRATCH_GRAMMAR = [] {\n  DialectGrammar g = standard_table();\n  "
                      f"{body}\n  return g;\n}}();\n")
    tables, _ = dialect_diff.read_tables([dialect_diff.TABLE_SOURCES[0], source])
    assert tables["SCRATCH_GRAMMAR"].problems == [problem]
    assert tables["SCRATCH_GRAMMAR"].problems[0].line == line


@pytest.mark.parametrize(
    "record, expected",
    [("constexpr CallForms SCRATCH_CALL{\n    .within_group = true,\n    .filter = false,\n};\n",
      ["`within_group = true` sets the slot to the value it already has"]),
     ("constexpr ExprLoop SCRATCH_LOOP = [] {\n  ExprLoop l = STANDARD_LOOP;\n"
      "  l.chain_levels.is = power::COMPARE_LEFT;\n  return l;\n}();\n",
      ["`chain_levels.is = power::COMPARE_LEFT` sets the slot to the value it already has"]),
     ("constexpr ColumnKeyForms SCRATCH_KEYS{false, true, true, &parse_check_expression, true, &parse_references};\n",
      ["members given by position, which the check cannot read: name them"])],
)
def test_a_routine_record_is_read_against_its_defaults_and_base(tmp_path, record, expected):
    source = tmp_path / "table.cpp"
    source.write_text(record)
    tables, _ = dialect_diff.read_tables([*dialect_diff.BASE_RECORD_SOURCES, source])
    name = record.split()[2].split("{")[0]
    assert tables[name].problems == expected


def test_every_record_in_a_dialect_folder_is_read():
    records = "|".join(sorted(dialect_diff.ROUTINE_RECORDS))
    declared = {m.group(1) for path in (dialect_diff.PARSER / "dialects").glob("*/*.cpp")
                for m in re.finditer(rf"\bconstexpr (?:{records}) (\w+)", path.read_text())}
    tables, _ = dialect_diff.read_tables()
    assert declared and declared <= set(tables)


@pytest.mark.parametrize(
    "dialect, header, lines",
    [("postgres", "record POSTGRES_LOOP (ExprLoop) against STANDARD_LOOP, named by expr.parse, "
      "expr.parse_after_operand:",
      ["  predicate_level: fixed_predicate_level<power::COMPARE_LEFT,true> -> predicate_level_postgres",
       "  bare_operators: {} -> true"]),
     ("postgres", "record POSTGRES_CALL (CallForms) against STANDARD_CALL, named by expr.function_call:",
      ["  named_arguments: {} -> true", "  star_after_quantifier: {} -> true",
       "  sqljson_constructors_take_argument: {} -> true"]),
     ("mysql", "record MYSQL_LOOP (ExprLoop) against STANDARD_LOOP, named by expr.parse, expr.parse_after_operand:",
      ["  infix_operator: expr_support::logical_or_mapped_operator -> expr_support::infix_operator_of"]),
     ("mysql", "record MYSQL_CALL (CallForms) against STANDARD_CALL, named by expr.function_call:",
      ["  within_group: true -> {}", "  window_tail: {} -> window_tail_mysql"]),
     ("sqlite", "record SQLITE_INSERT (InsertForms) against STANDARD_INSERT, named by stmt.insert:",
      ["  upsert: parse_no_upsert -> parse_upsert_sqlite", "  or_action: {} -> true"]),
     ("duckdb", "record DUCKDB_CALL (CallForms) against EXTENDED_CALL, named by expr.function_call:",
      ["  separator_clause: true -> {}"]),
     ("duckdb", "record DUCKDB_CREATE (CreateForms) against LENIENT_CREATE, named by stmt.create:",
      ["  objects: LENIENT_CREATE_RULES -> DUCKDB_CREATE_RULES", "  triggers: true -> {}"]),
     ("postgres", "record POSTGRES_CONSTRAINTS (ConstraintForms) against LENIENT_CONSTRAINTS, "
      "named by stmt.create_table:",
      ["  column_constraint: parse_column_constraint -> parse_postgres_column_constraint"])],
)
def test_a_dialect_is_shown_with_the_records_its_table_declares(capsys, dialect, header, lines):
    assert dialect_diff.report(dialect, None) == 0
    out = capsys.readouterr().out.splitlines()
    start = out.index(header)
    shown = out[start + 1:next(i for i in range(start + 1, len(out)) if not out[i].startswith("  "))]
    for line in lines:
        assert line in shown


def test_a_dialect_reaches_its_records_through_its_table():
    """A dialect's routine records are read through the slot that names them, never by name from another file."""
    records = "|".join(sorted(dialect_diff.ROUTINE_RECORDS))
    declared = [f"{path.parent.name}/{path.name}: {m.group(0)}"
                for path in sorted((dialect_diff.PARSER / "dialects").glob("*/*.h"))
                for m in re.finditer(rf"\bextern const (?:{records}) \w+", path.read_text())]
    assert declared == []


def test_a_lambda_row_is_read_whole(tmp_path):
    source = tmp_path / "statements.cpp"
    source.write_text(
        "constexpr auto SCRATCH = rule_table(object_part({\n"
        "    {\"resource\", nullptr,\n"
        "     [](Parser& p, Span lead) -> Result<Statement> {\n"
        "       TRY_VOID(p.expect_contextual_keyword(KW_GROUP));\n"
        "       return p.g.stmt.alter_resource_group(p, lead);\n"
        "     },\n"
        "     EATS_WORD},\n"
        "    {KW_USER, nullptr, object<&F::alter_user>, EATS_WORD},\n"
        "}));\n"
        "constinit const ObjectRules SCRATCH_ALTER_RULES = SCRATCH.list();\n")
    rows = dialect_diff.read_rule_lists([dialect_diff.RULE_SOURCES[0], source])["SCRATCH_ALTER_RULES"]
    assert rows == [
        '"resource", nullptr, [](Parser& p, Span lead) -> Result<Statement> { '
        "TRY_VOID(p.expect_contextual_keyword(KW_GROUP)); return p.g.stmt.alter_resource_group(p, lead); }, "
        "EATS_WORD",
        "KW_USER, nullptr, object<&F::alter_user>, EATS_WORD",
    ]


def test_a_layer_is_checked_on_each_table_that_starts_from_it(tmp_path):
    source = tmp_path / "table.cpp"
    source.write_text("constexpr DialectGrammar with_scratch(DialectGrammar g) {\n"
                      "  g.stmt.checkpoint = &parse_checkpoint;\n"
                      "  g.stmt.drop = &parse_drop_standard;\n"
                      "  return g;\n"
                      "}\n"
                      "constexpr DialectGrammar SCRATCH_GRAMMAR = [] {\n"
                      "  DialectGrammar g = with_scratch(standard_table());\n"
                      "  g.stmt.checkpoint = &parse_checkpoint;\n"
                      "  return g;\n"
                      "}();\n")
    tables, _ = dialect_diff.read_tables([dialect_diff.TABLE_SOURCES[0], source])
    layer, table = tables["with_scratch"], tables["SCRATCH_GRAMMAR"]
    assert (layer.problems, [p.line for p in layer.problems]) == (
        ["`stmt.drop = &parse_drop_standard` sets the slot to the value it already has (on standard_table)"], [3])
    assert table.problems == ["`stmt.checkpoint = &parse_checkpoint` sets the slot to the value it already has"]
    assert (table.base, table.layers, table.value.flat()["stmt.checkpoint"]) == ("standard_table", ["with_scratch"],
                                                                            "parse_checkpoint")
