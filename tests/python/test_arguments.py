"""Argument conversion, option resolution and the fixed order of checks."""

import json

import pytest

import korvel

ACCEPTED = {
    "ansi": ["ansi", "generic"],
    "postgres": ["postgres", "postgresql", "pg"],
    "mysql": ["mysql", "mariadb"],
    "sqlite": ["sqlite", "sqlite3"],
    "duckdb": ["duckdb", "duck"],
    "bigquery": ["bigquery", "bq", "zetasql"],
    "hive": ["hive", "hiveql"],
    "clickhouse": ["clickhouse", "ch"],
    "databricks": ["databricks", "dbx"],
    "mssql": ["mssql", "tsql", "sqlserver"],
    "snowflake": ["snowflake", "sf"],
    "redshift": ["redshift", "amazonredshift"],
    "lenient": ["lenient", "permissive"],
}
VALID_LIST = (
    "ansi/generic, postgres/postgresql/pg, mysql/mariadb, sqlite/sqlite3, duckdb/duck, bigquery/bq/zetasql, "
    "hive/hiveql, clickhouse/ch, databricks/dbx, mssql/tsql/sqlserver, snowflake/sf, redshift/amazonredshift, "
    "lenient/permissive"
)


def unknown_dialect(quoted):
    return f"unknown SQL dialect {quoted}; valid names are {VALID_LIST}"


def accepts_dialect(name):
    """True when `name` resolves: the call then fails later, never with DialectError."""
    try:
        korvel.render_fragment("{", 1, dialect=name, mode="x")
    except korvel.DialectError:
        return False
    except Exception:
        return True
    return True


def test_catalogue_names_are_exactly_the_accepted_names():
    rows = json.loads(korvel.supported_dialects())
    assert {r["name"]: r["aliases"] for r in rows} == ACCEPTED
    assert sum(len(r["aliases"]) for r in rows) == 29


@pytest.mark.parametrize("name", [n for names in ACCEPTED.values() for n in names])
def test_every_accepted_name_resolves_in_any_ascii_case(name):
    for variant in (name, name.upper(), name.title(), name[:1].upper() + name[1:]):
        assert accepts_dialect(variant)


@pytest.mark.parametrize(
    "name, quoted",
    [
        ("", '""'),
        (" ansi", '" ansi"'),
        ("ansi ", '"ansi "'),
        ("ansi;", '"ansi;"'),
        ("postgre", '"postgre"'),
        ("duc", '"duc"'),
        ("oracle", '"oracle"'),
        ("PİG", '"PİG"'),  # a non-ASCII capital is not folded
        ("ﬀ", '"ﬀ"'),
        ('a"b\\c', '"a\\"b\\\\c"'),
        ("tab\there", '"tab\\there"'),
        ("nl\nnul\0", '"nl\\nnul\\0"'),
        ("it's", '"it\'s"'),
        ("é", '"é"'),
        ("\x01", '"\\u{1}"'),
    ],
)
def test_unknown_dialect_message(name, quoted):
    with pytest.raises(korvel.DialectError) as info:
        korvel.tokenize("SELECT 1", dialect=name)
    assert info.value.args == (unknown_dialect(quoted),)


def test_transpile_resolves_source_before_target():
    with pytest.raises(korvel.DialectError, match='"x"'):
        korvel.transpile("SELECT 1", source_dialect="x", target_dialect="y")
    with pytest.raises(korvel.DialectError, match='"y"'):
        korvel.transpile("SELEC", target_dialect="y")


@pytest.mark.parametrize(
    "call, param, exc",
    [
        (lambda: korvel.parse(1), "sql", TypeError),
        (lambda: korvel.parse(None), "sql", TypeError),
        (lambda: korvel.parse(b"SELECT 1"), "sql", TypeError),
        (lambda: korvel.parse("x", dialect=None), "dialect", TypeError),
        (lambda: korvel.parse("x", capture_trivia=1), "capture_trivia", TypeError),
        (lambda: korvel.parse("x", capture_trivia=None), "capture_trivia", TypeError),
        (lambda: korvel.parse("x", parse_float_as_decimal=0), "parse_float_as_decimal", TypeError),
        (lambda: korvel.parse("x", recursion_limit=-1), "recursion_limit", OverflowError),
        (lambda: korvel.parse("x", recursion_limit=2**64), "recursion_limit", OverflowError),
        (lambda: korvel.parse("x", recursion_limit=1.5), "recursion_limit", TypeError),
        (lambda: korvel.parse("x", recursion_limit="5"), "recursion_limit", TypeError),
        (lambda: korvel.tokenize("x", include_trivia="yes"), "include_trivia", TypeError),
        (lambda: korvel.format("x", indent_width=None), "indent_width", TypeError),
        (lambda: korvel.format("x", max_line_length=-3), "max_line_length", OverflowError),
        (lambda: korvel.format("x", keyword_case=1), "keyword_case", TypeError),
        (lambda: korvel.render_fragment("{}", -1), "node_id", OverflowError),
        (lambda: korvel.render_fragment("{}", 2**32), "node_id", OverflowError),
        (lambda: korvel.render_fragment("{}", 2**70), "node_id", OverflowError),
        (lambda: korvel.render_fragment("{}", "1"), "node_id", TypeError),
        (lambda: korvel.render_sql("x", mode=3), "mode", TypeError),
        (lambda: korvel.transpile("x", target_dialect=3), "target_dialect", TypeError),
    ],
)
def test_conversion_errors_name_the_parameter(call, param, exc):
    with pytest.raises(exc) as info:
        call()
    assert type(info.value) is exc
    assert info.value.__notes__ == [f"while processing '{param}'"]


# A lone surrogate has no UTF-8 form: the text holding one is bad text, raised
# as the package's error of the parameter, where that text is read, with the
# place of the character (byte offsets into the text, the surrogate taking
# three bytes; line and column in a document).
DOC = korvel.parse("SELECT 1")
DOC_WITH_SURROGATE = DOC.replace("SELECT 1", "SELECT \ud800")  # the source begins at byte 28
MODE_MESSAGE = 'unknown render mode "x\\u{d800}"; valid modes are canonical, redacted, parenthesized'
DIALECT_MESSAGE = unknown_dialect('"my\\u{dc80}sql"')
SQL_MESSAGE = "expected a well-formed SQL token, found lone surrogate U+D800 at bytes 8..11"
DOC_MESSAGE = "failed to deserialize parse document: invalid unicode code point at line 1 column 36"


@pytest.mark.parametrize(
    "call, exc, message",
    [
        # SQL text: a lexical fault at the surrogate's bytes
        (lambda: korvel.parse("SELECT '\ud800'"), korvel.SqlParseError, SQL_MESSAGE),
        (lambda: korvel.parse_recovering("SELECT '\ud800'"), korvel.SqlParseError, SQL_MESSAGE),
        (lambda: korvel.render_sql("SELECT '\ud800'", dialect="pg"), korvel.SqlParseError, SQL_MESSAGE),
        (lambda: korvel.transpile("SELECT '\ud800'", target_dialect="mysql"), korvel.SqlParseError, SQL_MESSAGE),
        (lambda: korvel.format("SELECT '\ud800'"), korvel.SqlParseError, SQL_MESSAGE),
        (lambda: korvel.tokenize("SELECT '\ud800'"), korvel.LexError, "lone surrogate U+D800 at bytes 8..11"),
        # every character before it counts its UTF-8 bytes; of two, the first is named
        (lambda: korvel.parse("SELECT é, /* \udfff */ '\ud800'"), korvel.SqlParseError,
         "expected a well-formed SQL token, found lone surrogate U+DFFF at bytes 14..17"),
        (lambda: korvel.parse("SELECT '\ud83d\ude00'"), korvel.SqlParseError,
         "expected a well-formed SQL token, found lone surrogate U+D83D at bytes 8..11"),
        # a dialect name: an unknown one, the character written in its quoted form
        (lambda: korvel.parse("SELECT 1", dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.parse_recovering("SELECT 1", "my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.tokenize("SELECT 1", dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.render_sql("SELECT 1", dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.render_document(DOC, dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.render_fragment(DOC, 1, dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.transpile("SELECT 1", source_dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.transpile("SELECT 1", target_dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.format("SELECT 1", dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        # a render mode and a keyword case: unknown ones
        (lambda: korvel.render_sql("SELECT 1", mode="x\ud800"), korvel.RenderError, MODE_MESSAGE),
        (lambda: korvel.render_document(DOC, mode="x\ud800"), korvel.RenderError, MODE_MESSAGE),
        (lambda: korvel.render_fragment(DOC, 1, mode="x\ud800"), korvel.RenderError, MODE_MESSAGE),
        (lambda: korvel.format("SELECT 1", keyword_case="\ud800"), korvel.FormatError,
         'unknown keyword_case "\\u{d800}"; valid values are upper, lower, preserve'),
        # a parse document: the invalid code point, at its line and column
        (lambda: korvel.render_document(DOC_WITH_SURROGATE), korvel.SerializationError, DOC_MESSAGE),
        (lambda: korvel.render_fragment(DOC_WITH_SURROGATE, 1), korvel.SerializationError, DOC_MESSAGE),
        (lambda: korvel.render_document("\n \ud800"), korvel.SerializationError,
         "failed to deserialize parse document: expected value at line 2 column 2"),
        # the checks keep their order: the dialect, then the text, then the mode
        (lambda: korvel.parse("SELECT '\ud800'", dialect="my\udc80sql"), korvel.DialectError, DIALECT_MESSAGE),
        (lambda: korvel.render_sql("SELECT '\ud800'", mode="x\ud800"), korvel.SqlParseError, SQL_MESSAGE),
        (lambda: korvel.render_document(DOC_WITH_SURROGATE, mode="x\ud800"), korvel.SerializationError, DOC_MESSAGE),
        (lambda: korvel.format("SELECT '\ud800'", keyword_case="x\ud800"), korvel.FormatError,
         'unknown keyword_case "x\\u{d800}"; valid values are upper, lower, preserve'),
    ],
)
def test_a_lone_surrogate_is_the_packages_error_at_its_place(call, exc, message):
    with pytest.raises(korvel.KorvelError) as info:
        call()
    assert type(info.value) is exc
    assert str(info.value) == message
    assert not getattr(info.value, "__notes__", None)


def test_a_lone_surrogate_in_sql_carries_its_span_and_code():
    sql = "SELECT '\ud800'"
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql)
    e = info.value
    assert (e.span_start, e.span_end, e.code, e.expected, e.found) == (
        8, 11, "lone_surrogate", "a well-formed SQL token", "lone surrogate U+D800")
    assert sql.encode("utf-8", "surrogatepass")[e.span_start:e.span_end].decode("utf-8", "surrogatepass") == "\ud800"
    # nothing is kept from the failed call
    assert korvel.render_sql("SELECT '\u00e9'") == "SELECT 'é'"


def test_conversion_precedes_dialect_resolution():
    # a bad later argument is reported before a bad dialect name
    with pytest.raises(TypeError):
        korvel.parse("x", dialect="nope", capture_trivia=1)


def test_node_id_accepts_the_whole_u32_range():
    for node_id in (0, 1, 2**31, 2**32 - 1):
        with pytest.raises(Exception) as info:
            korvel.render_fragment("{", node_id)
        assert not isinstance(info.value, (OverflowError, TypeError))


def test_numpy_bool_is_a_flag():
    np = pytest.importorskip("numpy")
    with pytest.raises(korvel.DialectError):
        korvel.tokenize("x", dialect="nope", include_trivia=np.bool_(True))


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: korvel.parse(), "missing"),
        (lambda: korvel.render_fragment("{}"), "missing"),
        (lambda: korvel.parse("x", sql="y"), "given by name"),
        (lambda: korvel.parse("x", nope=1), "unexpected keyword"),
        (lambda: korvel.parse("a", "ansi", None, False, False, 6), "at most"),
        (lambda: korvel.supported_dialects(1), "no arguments"),
    ],
)
def test_interpreter_level_argument_errors(call, message):
    with pytest.raises(TypeError, match=message):
        call()


def test_keyword_case_is_checked_before_the_sql():
    with pytest.raises(korvel.FormatError) as info:
        korvel.format("SELEC", keyword_case="title")
    assert info.value.args == ('unknown keyword_case "title"; valid values are upper, lower, preserve',)
    # the dialect is checked before the keyword case
    with pytest.raises(korvel.DialectError):
        korvel.format("SELEC", dialect="nope", keyword_case="title")


def test_every_function_is_built():
    # bad input is the package's own error
    with pytest.raises(korvel.SerializationError):
        korvel.render_document("{}")
    assert korvel.transpile("SELECT 1", target_dialect="pg") == "SELECT 1"


# Every numeric argument of every function, at the edges of its range. An
# unsigned 64-bit argument takes 2**32 and a bool (an int: True is 1); below 0
# or from 2**64 on it raises OverflowError, a float TypeError, each with the
# interpreter's text and the note naming the argument. node_id is 32 bits.
NEGATIVE = (OverflowError, "can't convert negative int to unsigned")
TOO_BIG = (OverflowError, "int too big to convert")
OUT_OF_U32 = (OverflowError, "out of range integral type conversion attempted")
NOT_AN_INT = (TypeError, "'float' object cannot be interpreted as an integer")
NUMERIC_ARGUMENTS = {
    ("parse", "recursion_limit"): lambda v: korvel.parse("SELECT 1", "ansi", v),
    ("parse_recovering", "recursion_limit"): lambda v: korvel.parse_recovering("SELECT 1", "ansi", v),
    ("render_sql", "recursion_limit"): lambda v: korvel.render_sql("SELECT 1", "ansi", "canonical", v),
    ("transpile", "recursion_limit"): lambda v: korvel.transpile("SELECT 1", "ansi", "postgres", v),
    ("format", "indent_width"): lambda v: korvel.format("SELECT a, b FROM t", "ansi", v, 5),
    ("format", "max_line_length"): lambda v: korvel.format("SELECT a, b FROM t", "ansi", 2, v),
    ("render_fragment", "node_id"): lambda v: korvel.render_fragment(DOC, v),
}
NUMERIC_EDGES = {
    "u64": {-1: NEGATIVE, 2**32: None, 2**64: TOO_BIG, True: None, 1.5: NOT_AN_INT},
    "u32": {-1: OUT_OF_U32, 2**32: OUT_OF_U32, 2**64: TOO_BIG, True: None, 1.5: NOT_AN_INT},
}


def outcome(call):
    try:
        return call()
    except Exception as e:
        return type(e), str(e)


@pytest.mark.parametrize("function, param", list(NUMERIC_ARGUMENTS))
@pytest.mark.parametrize("value", [-1, 2**32, 2**64, True, 1.5], ids=["-1", "2**32", "2**64", "True", "1.5"])
def test_numeric_arguments_at_the_edges_of_their_range(function, param, value):
    call = NUMERIC_ARGUMENTS[function, param]
    expected = NUMERIC_EDGES["u32" if param == "node_id" else "u64"][value]
    if expected is None:
        # taken as the integer it is
        assert outcome(lambda: call(value)) == outcome(lambda: call(int(value)))
        return
    with pytest.raises(expected[0]) as info:
        call(value)
    assert (type(info.value), str(info.value)) == expected
    assert info.value.__notes__ == [f"while processing '{param}'"]
