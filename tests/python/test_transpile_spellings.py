"""transpile writes names and strings in the target's spelling: a name quote
the target does not read becomes its own, a bare name it reserves is quoted,
a string's quotes, escapes and dollar quotes become a form the target reads
as the same characters; a spelling the target reads is kept, and a literal
the target would read otherwise and cannot spell is refused. One row per
entry of the spelling table (syntax/render/target_forms.h), both directions
where both exist; where the target (or the source) is an engine here, the
engine reads the text, and a string's value, as korvel does."""

import pytest

import korvel
from helpers import ENGINE_DIALECTS, engine_reads, engine_value

# (source, target, sql, transpiled)
NAMES = [
    # "name" and `name`
    ("postgres", "bigquery", 'SELECT x AS "order count" FROM t', "SELECT x AS `order count` FROM t"),
    ("postgres", "hive", 'SELECT x AS "order count" FROM t', "SELECT x AS `order count` FROM t"),
    ("bigquery", "postgres", "SELECT x AS `order count` FROM t", 'SELECT x AS "order count" FROM t'),
    ("mysql", "postgres", "SELECT `a b` FROM t", 'SELECT "a b" FROM t'),
    ("postgres", "mysql", 'SELECT "a b" FROM t', "SELECT `a b` FROM t"),
    ("mysql", "duckdb", "SELECT `a b` FROM `s`.`t`", 'SELECT "a b" FROM "s"."t"'),
    ("ansi", "bigquery", 'SELECT "col"', "SELECT `col`"),
    # the target's quote character inside is doubled, the source's is not
    ("mysql", "postgres", 'SELECT `a"b` FROM t', 'SELECT "a""b" FROM t'),
    ("postgres", "mysql", 'SELECT "a`b", "c""d" FROM t', 'SELECT `a``b`, `c"d` FROM t'),
    # [name]
    ("mssql", "postgres", "SELECT [a b] FROM [t]", 'SELECT "a b" FROM t'),
    ("mssql", "mysql", "SELECT [a]]b] FROM t", "SELECT `a]b` FROM t"),
    ("mssql", "sqlite", "SELECT [a b] FROM t", "SELECT [a b] FROM t"),
    ("sqlite", "mssql", "SELECT `a b` FROM t", 'SELECT "a b" FROM t'),
    # a quote the target reads is kept
    ("postgres", "mssql", 'SELECT "a b" FROM t', 'SELECT "a b" FROM t'),
    ("mysql", "databricks", "SELECT `a b` FROM t", "SELECT `a b` FROM t"),
    # ... but where the engine may read it as a string (sqlite's, where no such column is in scope), the
    # name goes in the quote it reads as a name only
    ("postgres", "sqlite", 'SELECT "a b" FROM t', "SELECT `a b` FROM t"),
    # a bare name the target reserves
    ("postgres", "mysql", "SELECT key FROM t", "SELECT `key` FROM t"),
    ("mysql", "postgres", "SELECT `select` FROM t", 'SELECT "select" FROM t'),
    ("postgres", "mysql", "SELECT left(key, 1) FROM t", "SELECT left(`key`, 1) FROM t"),
    ("mysql", "postgres", "SELECT offset FROM t", 'SELECT "offset" FROM t'),
    # ... but not the words its grammar takes bare in a place of their own
    ("postgres", "mysql", "SELECT left(a, 1) FROM t", "SELECT left(a, 1) FROM t"),
    # a name written as a string, where the target reads no string there
    ("mysql", "postgres", "SELECT 1 AS 'a b'", 'SELECT 1 AS "a b"'),
    ("sqlite", "bigquery", "SELECT 1 AS 'x'", "SELECT 1 AS `x`"),
    ("mysql", "duckdb", "SELECT 1 AS 'a b'", "SELECT 1 AS 'a b'"),
    ("mysql", "bigquery", 'SELECT COUNT(*) AS "n" FROM t', "SELECT COUNT(*) AS `n` FROM t"),
    ("mysql", "postgres", 'SELECT 1 AS "a b"', 'SELECT 1 AS "a b"'),
]


@pytest.mark.parametrize("source, target, sql, expected", NAMES)
def test_names_are_written_in_the_target_quote(source, target, sql, expected):
    assert korvel.transpile(sql, source_dialect=source, target_dialect=target) == expected
    if target in ENGINE_DIALECTS:
        assert engine_reads(target, expected)


# (source, target, sql, transpiled, the characters)
STRINGS = [
    # "text" is a string in mysql, bigquery and hive, a name elsewhere
    ("mysql", "postgres", 'SELECT "Con1 is alive"', "SELECT 'Con1 is alive'", "Con1 is alive"),
    ("mysql", "duckdb", 'SELECT "it\'s ""x"""', "SELECT 'it''s \"x\"'", 'it\'s "x"'),
    ("mysql", "bigquery", 'SELECT "Con1 is alive"', 'SELECT "Con1 is alive"', "Con1 is alive"),
    ("mysql", "sqlite", 'SELECT ""', "SELECT ''", ""),
    ("bigquery", "duckdb", 'SELECT "abc"', "SELECT 'abc'", "abc"),
    ("mysql", "mssql", 'SELECT "it\'s"', "SELECT 'it''s'", "it's"),
    # a control character written as it stands, or escaped where the target escapes it
    ("mysql", "sqlite", 'SELECT "a\tb"', "SELECT 'a\tb'", "a\tb"),
    ("mysql", "postgres", 'SELECT "a\tb"', "SELECT E'a\\tb'", "a\tb"),
    ("mysql", "bigquery", 'SELECT "a\tb"', 'SELECT "a\tb"', "a\tb"),
    # backslash escapes, and a plain backslash
    ("mysql", "postgres", "SELECT 'it\\'s'", "SELECT 'it''s'", "it's"),
    ("mysql", "sqlite", "SELECT 'it\\'s'", "SELECT 'it''s'", "it's"),
    ("postgres", "mysql", "SELECT 'it''s'", "SELECT 'it''s'", "it's"),
    ("mysql", "postgres", "SELECT 'a\\nb'", "SELECT E'a\\nb'", "a\nb"),
    ("mysql", "duckdb", "SELECT 'a\\tb\\\\'", "SELECT E'a\\tb\\\\'", "a\tb\\"),
    ("mysql", "sqlite", "SELECT 'a\\nb'", "SELECT 'a\nb'", "a\nb"),
    ("postgres", "mysql", "SELECT 'C:\\dir'", "SELECT 'C:\\\\dir'", "C:\\dir"),
    ("mysql", "postgres", "SELECT 'C:\\\\dir'", "SELECT 'C:\\dir'", "C:\\dir"),
    ("ansi", "lenient", "SELECT 'a\\'", "SELECT 'a\\\\'", "a\\"),
    # dollar quotes
    ("postgres", "sqlite", "SELECT $$it's$$", "SELECT 'it''s'", "it's"),
    ("postgres", "mysql", "SELECT $tag$it's \\ $$ $tag$", "SELECT 'it''s \\\\ $$ '", "it's \\ $$ "),
    ("duckdb", "sqlite", "SELECT $$a\nb$$", "SELECT 'a\nb'", "a\nb"),
    ("postgres", "duckdb", "SELECT $$it's$$", "SELECT $$it's$$", "it's"),
    # E'...'
    ("postgres", "mysql", "SELECT E'a\\nb'", "SELECT 'a\\nb'", "a\nb"),
    ("postgres", "sqlite", "SELECT E'it\\'s'", "SELECT 'it''s'", "it's"),
    ("duckdb", "sqlite", "SELECT E'a\\x01b'", "SELECT 'a\x01b'", "a\x01b"),
    ("postgres", "duckdb", "SELECT E'a\\nb'", "SELECT E'a\\nb'", "a\nb"),
    # U&'...'; duckdb's grammar reads it, its engine does not
    ("postgres", "mysql", "SELECT U&'d\\0061t'", "SELECT 'dat'", "dat"),
    ("postgres", "duckdb", "SELECT U&'d\\0061t'", "SELECT 'dat'", "dat"),
    ("postgres", "sqlite", "SELECT U&'d!0061t' UESCAPE '!'", "SELECT 'dat'", "dat"),
    # N'...'
    ("mssql", "postgres", "SELECT N'abc'", "SELECT 'abc'", "abc"),
    ("mssql", "mysql", "SELECT N'abc'", "SELECT N'abc'", "abc"),
    # postgres and duckdb read N'...' as a string typed N, their engines as
    # the national string
    ("postgres", "duckdb", "SELECT N'abc'", "SELECT 'abc'", "abc"),
    ("duckdb", "postgres", "SELECT N'abc'", "SELECT 'abc'", "abc"),
    ("postgres", "mysql", "SELECT N'it''s'", "SELECT N'it''s'", "it's"),
    ("postgres", "mysql", "SELECT N'C:\\d'", "SELECT N'C:\\\\d'", "C:\\d"),
    ("duckdb", "sqlite", "SELECT N'abc'", "SELECT 'abc'", "abc"),
    # adjacent strings
    ("mysql", "postgres", "SELECT 'a' 'b'", "SELECT 'ab'", "ab"),
    ("mysql", "duckdb", "SELECT 'a' \"b\"", "SELECT 'ab'", "ab"),
    ("postgres", "mysql", "SELECT 'a'\n'b'", "SELECT 'a'\n'b'", "ab"),
    ("postgres", "duckdb", "SELECT 'a'\n'b'", "SELECT 'a'\n'b'", "ab"),
    # sqlite's grammar joins them across lines, its engine takes 'b' for an alias
    ("postgres", "sqlite", "SELECT 'a'\n'b'", "SELECT 'ab'", "ab"),
    # X'...' is bytes in mysql, sqlite and duckdb alike
    ("mysql", "sqlite", "SELECT x'4142'", "SELECT x'4142'", b"AB"),
    ("mysql", "duckdb", "SELECT x'4142'", "SELECT x'4142'", b"AB"),
]


# Long ones, whose spelling outgrows the room reserved for it beside their characters.
LONG_STRINGS = [
    pytest.param("mysql", "duckdb", 'SELECT "' + "it's " * 20000 + '"', "SELECT '" + "it''s " * 20000 + "'",
                 "it's " * 20000, id="mysql-doubled-quotes"),
    pytest.param("mysql", "duckdb", 'SELECT "' + "abcdefghij" * 20000 + '"', "SELECT '" + "abcdefghij" * 20000 + "'",
                 "abcdefghij" * 20000, id="mysql-double-quoted"),
    pytest.param("mysql", "sqlite", "SELECT '" + "abcdefghij" * 20000 + "'", "SELECT '" + "abcdefghij" * 20000 + "'",
                 "abcdefghij" * 20000, id="mysql-single-quoted"),
    pytest.param("mysql", "postgres", "SELECT '" + "a\\tb" * 20000 + "'", "SELECT E'" + "a\\tb" * 20000 + "'",
                 "a\tb" * 20000, id="mysql-escapes"),
    pytest.param("postgres", "mysql", "SELECT $$" + "\\" * 30000 + "$$", "SELECT '" + "\\\\" * 30000 + "'",
                 "\\" * 30000, id="dollar-backslashes"),
]


@pytest.mark.parametrize("source, target, sql, expected, value", STRINGS + LONG_STRINGS)
def test_strings_are_written_as_the_target_reads_the_same_characters(source, target, sql, expected, value):
    assert korvel.transpile(sql, source_dialect=source, target_dialect=target) == expected
    for dialect, text in ((source, sql), (target, expected)):
        if dialect in ENGINE_DIALECTS:
            assert engine_value(dialect, text) == value, (dialect, text)


@pytest.mark.parametrize(
    "source, target, sql, message",
    [
        # bytes in mysql, a bit string in postgres, and the other way
        ("mysql", "postgres", "SELECT x'4142'",
         "postgres reads the literal as a bit string, not as bytes: `x'4142'` at bytes 7..14"),
        ("postgres", "mysql", "SELECT X'41'",
         "mysql reads the literal as bytes, not as a bit string: `X'41'` at bytes 7..12"),
        ("sqlite", "lenient", "SELECT 1 FROM t WHERE b = X'00FF'",
         "lenient reads the literal as a bit string, not as bytes: `X'00FF'` at bytes 26..33"),
        ("mysql", "postgres", "SELECT _utf8'it\\'s'",
         "postgres has no character-set introducer: `_utf8'it\\'s'` at bytes 7..19"),
        ("mysql", "postgres", "SELECT 'a\\0b'",
         "postgres has no spelling of the NUL character in a string: `'a\\0b'` at bytes 7..13"),
        ("mysql", "sqlite", "SELECT 'a' \"\\0\"",
         'sqlite has no spelling of the NUL character in a string: `\'a\' "\\0"` at bytes 7..15'),
        # with the names requoted, the refusal names what still stops the text
        ("postgres", "mysql", "SELECT \"a\", x FROM t ORDER BY x OFFSET 5",
         "mysql has no OFFSET without LIMIT: `OFFSET 5` at bytes 32..40"),
    ],
)
def test_what_the_target_cannot_spell_is_refused(source, target, sql, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    assert str(info.value) == message


# Where an engine reads a string form its dialect's grammar reads otherwise,
# the form is written plainly for that target (above).
def test_engines_read_some_string_forms_otherwise_than_their_grammar():
    duckdb = pytest.importorskip("duckdb")
    with pytest.raises(duckdb.BinderException):
        duckdb.connect(":memory:").execute("SELECT U&'d\\0061t'")  # U & 'd\0061t'
    assert engine_value("sqlite", "SELECT 'a'\n'b'") == "a"
    assert korvel.render_sql("SELECT 'a'\n'b', U&'d\\0061t'", "duckdb") == "SELECT 'a'\n'b', U&'d\\0061t'"


# The N right before the quote is what makes the national string: its own
# dialect gets it back so, and `N 'text'` stays a string typed N.
@pytest.mark.parametrize("dialect", ["postgres", "duckdb"])
def test_a_national_string_keeps_its_prefix_in_its_own_dialect(dialect):
    sql = "SELECT N'a', N 'b'"
    assert korvel.render_sql(sql, dialect=dialect) == sql
    assert korvel.transpile(sql, dialect, dialect) == sql
    assert engine_value(dialect, "SELECT N'a'") == "a"
    assert korvel.transpile("SELECT N 'b'", dialect, "duckdb" if dialect == "postgres" else "postgres") == "SELECT N 'b'"


@pytest.mark.parametrize(
    "sql, expected",
    [
        ("SELECT 'a' || b", "SELECT 'a' || b"),
        ('SELECT "a b", `c` FROM [t]', 'SELECT "a b", `c` FROM [t]'),
        ("SELECT 'it\\'s', \"x\", $$y$$, E'z\\n'", "SELECT 'it\\'s', \"x\", $$y$$, E'z\\n'"),
        ("SELECT x'4142', key FROM t", "SELECT x'4142', key FROM t"),
    ],
)
def test_same_dialect_keeps_every_spelling(sql, expected):
    assert korvel.transpile(sql, source_dialect="lenient", target_dialect="lenient") == expected
    assert korvel.render_sql(sql, dialect="lenient") == expected


# Spellings of a whole statement: names and strings of every kind at once,
# read by each engine target.
@pytest.mark.parametrize("target", ENGINE_DIALECTS)
def test_a_statement_of_mysql_spellings_reads_in_each_engine(target):
    sql = ("SELECT `a b`, \"it's\", 'x\\ny', 'C:\\\\d' FROM `t` WHERE `key` = 'k\\'' ORDER BY 1")
    text = korvel.transpile(sql, source_dialect="mysql", target_dialect=target)
    assert engine_reads(target, text), text
    assert "`" not in text or target == "sqlite"


# A parse document rendered for another dialect than the one it names is
# written and checked as transpile writes and checks the text: the same
# respelled text (the second, requoting try included) or the same refusal.
@pytest.mark.parametrize("source, target, sql", [
    ("mysql", "postgres", "SELECT `a b`, 'it\\'s', \"text\" FROM t"),
    ("postgres", "mysql", "SELECT key, $$it's$$ FROM t"),
    ("postgres", "sqlite", "SELECT 'C:\\dir', E'a\\nb'"),
    ("mssql", "postgres", "SELECT [a b] FROM [t]"),
    ("mysql", "postgres", "SELECT x'4142'"),
    ("postgres", "mysql", "SELECT \"a\", 'x' || b FROM t"),
])
def test_a_document_of_another_dialect_renders_as_transpile_writes_it(source, target, sql):
    def outcome(call, *args):
        try:
            return call(*args)
        except korvel.RenderError as e:
            return "RenderError: " + str(e)

    document = korvel.parse(sql, source)
    assert outcome(korvel.render_document, document, target) == outcome(korvel.transpile, sql, source, target)
