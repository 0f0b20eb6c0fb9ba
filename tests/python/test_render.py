"""render_sql, transpile and render_document: statement lists, render modes,
canonical spellings and the target-capability check."""

import pytest

import korvel


# ---------------------------------------------------------------------------
# Statement lists and modes
# ---------------------------------------------------------------------------

@pytest.mark.parametrize("sql", ["", ";;", " ; "])
def test_empty_statement_list_renders_empty_text(sql):
    assert korvel.render_sql(sql) == ""
    assert korvel.transpile(sql, source_dialect="postgres", target_dialect="mysql") == ""


def test_unknown_mode_is_a_render_error_after_parsing():
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_sql("", mode="pretty")
    assert str(info.value) == 'unknown render mode "pretty"; valid modes are canonical, redacted, parenthesized'
    # the SQL is parsed first: a parse error wins over a bad mode
    with pytest.raises(korvel.SqlParseError):
        korvel.render_sql("SELECT (", mode="pretty")


def test_statements_are_joined_without_trailing_semicolon():
    assert korvel.render_sql("SELECT 1; SELECT 2;") == "SELECT 1; SELECT 2"


@pytest.mark.parametrize(
    "sql, mode, expected",
    [
        ("SELECT a x FROM t", "canonical", "SELECT a AS x FROM t"),
        ("SELECT a + b * c FROM t", "parenthesized", "SELECT (a + (b * c)) FROM t"),
        ("SELECT a, 'secret' FROM t WHERE b = 42", "redacted", "SELECT id, ? FROM id WHERE id = ?"),
        ("SELECT a FROM t LIMIT 5", "REDACTED", "SELECT id FROM id LIMIT ?"),
        ("SELECT 1 UNION SELECT 2 UNION SELECT 3", "canonical", "SELECT 1 UNION SELECT 2 UNION SELECT 3"),
        ("SELECT 1 UNION SELECT 2 UNION SELECT 3", "parenthesized", "(SELECT 1 UNION SELECT 2) UNION SELECT 3"),
        ("SELECT * FROM a INNER JOIN b ON a.x = b.x", "canonical", "SELECT * FROM a JOIN b ON a.x = b.x"),
        ("SELECT * FROM a LEFT OUTER JOIN b ON TRUE", "canonical", "SELECT * FROM a LEFT JOIN b ON TRUE"),
    ],
)
def test_render_modes(sql, mode, expected):
    assert korvel.render_sql(sql, mode=mode) == expected


# The modifiers of a user-defined type are part of the type: redacted mode
# keeps their text.
@pytest.mark.parametrize(
    "sql, dialect, expected",
    [
        ("CREATE TABLE t (a mytype(1, 2))", "lenient", "CREATE TABLE id (id id(1, 2))"),
        ("SELECT CAST(x AS mytype(1, 2))", "postgres", "SELECT CAST(id AS id(1, 2))"),
        ("SELECT CAST(x AS mytype('a', 2)), 'b'", "duckdb", "SELECT CAST(id AS id('a', 2)), ?"),
    ],
)
def test_redacted_mode_keeps_type_modifiers(sql, dialect, expected):
    assert korvel.render_sql(sql, dialect=dialect, mode="redacted") == expected


def test_literals_keep_their_source_spelling():
    sql = "SELECT E'a\\nb', 1.50, X'FF', 'it''s'"
    assert korvel.render_sql(sql, dialect="lenient") == sql


# ---------------------------------------------------------------------------
# transpile and the capability check
# ---------------------------------------------------------------------------

@pytest.mark.parametrize(
    "target, expected",
    [
        ("mysql", "target does not support positional $n parameters at bytes 26..28"),
        ("ansi", "target does not support positional $n parameters at bytes 26..28"),
        ("duckdb", None),
        ("lenient", None),
    ],
)
def test_transpile_refuses_what_the_target_cannot_express(target, expected):
    sql = "SELECT * FROM t WHERE a = $1"
    if expected is None:
        assert korvel.transpile(sql, source_dialect="lenient", target_dialect=target) == sql
        return
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect="lenient", target_dialect=target)
    assert str(info.value) == expected


def test_transpile_returns_nothing_when_a_later_statement_is_refused():
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile("SELECT 1; SELECT $1", source_dialect="lenient", target_dialect="ansi")
    assert str(info.value) == "target does not support positional $n parameters at bytes 17..19"


def test_join_using_alias_needs_the_target():
    sql = "SELECT * FROM a JOIN b USING (x) AS j"
    assert korvel.transpile(sql, source_dialect="lenient", target_dialect="postgres") == sql
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect="lenient", target_dialect="mysql")
    assert str(info.value) == "target does not support JOIN ... USING (...) AS alias at bytes 23..37"


# ---------------------------------------------------------------------------
# Data types in the target's style
# ---------------------------------------------------------------------------

# postgres and duckdb write a binary type as BYTEA, which takes no length
# there: neither has a length-limited binary type, so one read in another
# dialect is refused. Their own trees keep the standard name, which they read
# back; mysql reads VARBINARY and no BINARY VARYING.
@pytest.mark.parametrize(
    "type_sql, target, expected",
    [
        ("BINARY", "postgres", "BYTEA"),
        ("VARBINARY", "duckdb", "BYTEA"),
        ("VARBINARY(3)", "ansi", "BINARY VARYING(3)"),
        ("VARBINARY(3)", "sqlite", "BINARY VARYING(3)"),
        ("BINARY VARYING(3)", "lenient", "VARBINARY(3)"),
        *[(type_sql, target, None) for type_sql in ("BINARY(3)", "VARBINARY(3)", "BINARY VARYING(3)")
          for target in ("postgres", "duckdb")],
    ],
)
def test_binary_types_in_the_target_style(type_sql, target, expected):
    document = korvel.parse(f"SELECT CAST(x AS {type_sql})", dialect="lenient")
    if expected is None:
        with pytest.raises(korvel.RenderError) as info:
            korvel.render_document(document, dialect=target)
        assert str(info.value) == (f"{target} has no length-limited binary type: `{type_sql}` "
                                   f"at bytes 17..{17 + len(type_sql)}")
    else:
        assert korvel.render_document(document, dialect=target) == f"SELECT CAST(x AS {expected})"


@pytest.mark.parametrize("dialect", ["postgres", "duckdb"])
@pytest.mark.parametrize("type_sql", ["BINARY(3)", "BINARY VARYING(3)"])
def test_a_dialects_own_binary_type_with_a_length_keeps_its_name(dialect, type_sql):
    sql = f"SELECT CAST(x AS {type_sql})"
    assert korvel.render_sql(sql, dialect=dialect) == sql
    assert korvel.transpile(sql, dialect, dialect) == sql


# ---------------------------------------------------------------------------
# render_document
# ---------------------------------------------------------------------------

def test_render_document_renders_under_the_argument_dialect():
    doc = korvel.parse("SELECT a x FROM t WHERE b = $1", dialect="lenient")
    assert korvel.render_document(doc, dialect="lenient") == "SELECT a AS x FROM t WHERE b = $1"
    assert korvel.render_document(doc, dialect="duckdb", mode="redacted") == "SELECT id AS id FROM id WHERE id = $1"
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(doc, dialect="mysql")
    assert str(info.value) == "target does not support positional $n parameters at bytes 28..30"


def test_render_document_refuses_a_broken_document():
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document("{", dialect="ansi")
    assert str(info.value).startswith("failed to deserialize parse document: ")
