"""The token document of korvel.tokenize: every lexical form of every dialect and every lexical error."""

import json
import pathlib
import random
import re

import pytest

import korvel

DIALECTS = [
    "ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive",
    "clickhouse", "databricks", "mssql", "snowflake", "redshift", "lenient",
]


def toks(sql, dialect="ansi"):
    """Tokens as 'Kind/detail:text' strings."""
    doc = json.loads(korvel.tokenize(sql, dialect))
    out = []
    for t in doc["tokens"]:
        detail = t.get("keyword") or t.get("operator") or t.get("punctuation")
        out.append(f"{t['kind']}/{detail}:{t['text']}" if detail else f"{t['kind']}:{t['text']}")
    return out


def trivia(sql, dialect="ansi"):
    doc = json.loads(korvel.tokenize(sql, dialect, include_trivia=True))
    return [f"{t['kind']}:{t['text']}" for t in doc["trivia"]]


def lex_error(sql, dialect="ansi"):
    with pytest.raises(korvel.LexError) as info:
        korvel.tokenize(sql, dialect)
    assert len(info.value.args) == 1
    return info.value.args[0]


# --- the document itself ------------------------------------------------------


def test_exact_document_with_trivia():
    assert korvel.tokenize("SELECT 1 -- note", include_trivia=True) == (
        '{"source":"SELECT 1 -- note","dialect":"ansi","tokens":['
        '{"kind":"Keyword","keyword":"select","span":{"start":0,"end":6},"text":"SELECT"},'
        '{"kind":"Number","span":{"start":7,"end":8},"text":"1"}],'
        '"trivia":[{"kind":"Whitespace","span":{"start":6,"end":7},"text":" "},'
        '{"kind":"Whitespace","span":{"start":8,"end":9},"text":" "},'
        '{"kind":"LineComment","span":{"start":9,"end":16},"text":"-- note"}]}'
    )


def test_exact_document_details_of_each_kind():
    assert korvel.tokenize("SeLeCt foo(1+x)", "PG") == (
        '{"source":"SeLeCt foo(1+x)","dialect":"postgres","tokens":['
        '{"kind":"Keyword","keyword":"select","span":{"start":0,"end":6},"text":"SeLeCt"},'
        '{"kind":"Word","span":{"start":7,"end":10},"text":"foo"},'
        '{"kind":"Punctuation","punctuation":"LParen","span":{"start":10,"end":11},"text":"("},'
        '{"kind":"Number","span":{"start":11,"end":12},"text":"1"},'
        '{"kind":"Operator","operator":"Plus","span":{"start":12,"end":13},"text":"+"},'
        '{"kind":"Word","span":{"start":13,"end":14},"text":"x"},'
        '{"kind":"Punctuation","punctuation":"RParen","span":{"start":14,"end":15},"text":")"}]}'
    )


@pytest.mark.parametrize(
    "kwargs, expected",
    [
        ({}, '{"source":"","dialect":"ansi","tokens":[]}'),
        ({"include_trivia": True}, '{"source":"","dialect":"ansi","tokens":[],"trivia":[]}'),
        ({"dialect": "Duck"}, '{"source":"","dialect":"duckdb","tokens":[]}'),
    ],
)
def test_empty_source(kwargs, expected):
    assert korvel.tokenize("", **kwargs) == expected


def test_json_escaping_of_source_and_text():
    sql = "'a\"b\\c\td\x01e/\x7fé'"
    doc = korvel.tokenize(sql, "mysql")
    assert doc.startswith('{"source":"\'a\\"b\\\\c\\td\\u0001e/\x7fé\'","dialect":"mysql"')
    assert json.loads(doc)["tokens"][0]["text"] == sql


# Each byte class the JSON writer escapes or copies, and its written form:
# the writer copies plain runs in blocks of 64 (runs of 256 bytes or more,
# past a first 8), 32, 16 and 8 bytes, so the byte stands first, last and
# on each side of those blocks' edges, in texts that end on them too.
@pytest.mark.parametrize(
    "char, written",
    [
        ('"', '\\"'),
        ("\\", "\\\\"),
        ("\x01", "\\u0001"),
        ("\n", "\\n"),
        ("\x1f", "\\u001f"),
        ("\x7f", "\x7f"),
        ("\u00e9", "\u00e9"),
        ("\u2603", "\u2603"),
        ("\U0001f600", "\U0001f600"),
        ("x", "x"),
    ],
)
def test_json_escaping_at_block_edges(char, written):
    for before in (0, 14, 15, 16, 30, 31, 32, 62, 63, 64, 200, 263, 264, 265, 327, 328, 400):
        for after in (0, 1, 15, 16, 31, 32, 33, 63, 64, 65, 200, 300):
            sql = "'" + "a" * before + char + "b" * after + "'"
            text = '"\'' + "a" * before + written + "b" * after + '\'"'
            doc = korvel.tokenize(sql)
            assert doc.startswith('{"source":' + text + ',"dialect":"ansi","tokens":'), (before, after)
            assert doc.endswith(',"text":' + text + "}]}"), (before, after)


# The scan for a quoted text's end steps sixteen bytes at a time, then
# sixty-four past the first sixty-four: a doubled quote, a backslash escape
# or a NUL on each side of those steps' edges, and closing quotes on them.
@pytest.mark.parametrize("dialect, inside", [("ansi", ""), ("ansi", "''"), ("mysql", "\\'"), ("ansi", "\x00")])
def test_quoted_text_ends_at_every_block_edge(dialect, inside):
    for before in (0, 15, 16, 17, 62, 63, 64, 65, 79, 80, 127, 128, 129, 200):
        for after in (0, 1, 15, 16, 63, 64, 65):
            literal = "'" + "a" * before + inside + "b" * after + "'"
            if inside == "\x00":
                message = r"^NUL byte in string literal at bytes 0\.\.%d$" % len(literal)
                with pytest.raises(korvel.LexError, match=message):
                    korvel.tokenize(literal + " x", dialect)
                continue
            tokens = json.loads(korvel.tokenize(literal + " x", dialect))["tokens"]
            assert [(t["kind"], t["text"]) for t in tokens] == [("String", literal), ("Word", "x")], (before, after)



def unicode_ranges(name):
    """The inclusive ranges of one of the committed Unicode property tables."""
    path = pathlib.Path(__file__).resolve().parents[2] / "src/syntax/unicode/unicode_tables.inc"
    body = path.read_text(encoding="utf-8").split("CodeRange %s[" % name, 1)[1].split("};", 1)[0]
    return [(int(lo, 16), int(hi, 16)) for lo, hi in re.findall(r"\{0x([0-9A-F]+), 0x([0-9A-F]+)\}", body)]


def test_letters_and_digits_at_every_range_edge():
    # A name starts with a letter (Alphabetic) and goes on with letters and
    # digits (Nd, Nl, No); the tables are looked up a block of 128 code
    # points at a time: each range's first and last code point and those
    # beside them, and each block's edges, read as the ranges say.
    letters, digits = unicode_ranges("ALPHABETIC"), unicode_ranges("NUMERIC")
    inside = lambda ranges, cp: any(lo <= cp <= hi for lo, hi in ranges)  # noqa: E731

    def first_token(sql):
        try:
            return json.loads(korvel.tokenize(sql, "ansi"))["tokens"][0]["text"]
        except korvel.LexError:
            return None

    points = {cp + d for lo, hi in letters + digits for cp in (lo, hi) for d in (-1, 0, 1)}
    points |= {b + d for b in range(0x80, 0x10000, 0x80) for d in (-1, 0)}
    for cp in sorted(p for p in points if 0xAA <= p <= 0x10FFFF and not 0xD800 <= p <= 0xDFFF):
        ch = chr(cp)
        goes_on = inside(letters, cp) or inside(digits, cp)
        assert (first_token("a" + ch + "b ") == "a" + ch + "b") == goes_on, hex(cp)
        assert (first_token(ch + "b ") == ch + "b") == inside(letters, cp), hex(cp)

def test_only_trivia_gives_no_tokens():
    doc = json.loads(korvel.tokenize("  /* c */ -- d\n", include_trivia=True))
    assert doc["tokens"] == []
    assert [t["kind"] for t in doc["trivia"]] == ["Whitespace", "BlockComment", "Whitespace", "LineComment", "Whitespace"]


def test_error_returns_no_tokens():
    with pytest.raises(korvel.LexError, match=r"^unterminated string literal at bytes 7\.\.11$"):
        korvel.tokenize("SELECT 'abc")


def test_unknown_dialect():
    with pytest.raises(korvel.DialectError):
        korvel.tokenize("SELECT 1", "oracle")


# --- words, keywords, identifiers ---------------------------------------------

CASES = [
    # words and keywords
    ("ansi", "SELECT select SeLeCt", ["Keyword/select:SELECT", "Keyword/select:select", "Keyword/select:SeLeCt"]),
    ("ansi", "foo int8 sql_calc_found_rows", ["Word:foo", "Keyword/int8:int8", "Keyword/sql_calc_found_rows:sql_calc_found_rows"]),
    ("ansi", "a x", ["Keyword/a:a", "Word:x"]),
    ("ansi", "café naïve", ["Word:café", "Word:naïve"]),
    ("ansi", "x² _y", ["Word:x²", "Word:_y"]),
    ("postgres", "a$b", ["Word:a$b"]),
    ("mysql", "tbl$1", ["Word:tbl$1"]),
    # numbers
    ("ansi", "1e5 1.5E-3 .5 1. 42", ["Number:1e5", "Number:1.5E-3", "Number:.5", "Number:1.", "Number:42"]),
    ("ansi", "1e+", ["Number:1", "Word:e", "Operator/Plus:+"]),
    ("ansi", "1..2", ["Number:1.", "Number:.2"]),
    ("ansi", "0x1F", ["Number:0", "Word:x1F"]),
    ("postgres", "0x1F 0o17 0b101 0X_FF", ["Number:0x1F", "Number:0o17", "Number:0b101", "Number:0X_FF"]),
    ("mysql", "0x1G 0B101 0o17", ["Number:0x1", "Keyword/g:G", "Number:0B101", "Number:0", "Word:o17"]),
    ("postgres", "0b12", ["Number:0b1", "Number:2"]),
    ("postgres", "1_000_000 1_0.2_5e1_0", ["Number:1_000_000", "Number:1_0.2_5e1_0"]),
    ("duckdb", "1__0", ["Number:1", "Word:__0"]),
    ("duckdb", "0x_FF", ["Number:0", "Word:x_FF"]),
    # duckdb's engine reads no radix prefix, and no separator right after the point: `SELECT 0x41, 1._5` is
    # 0 AS x41, 1. AS _5 there
    ("duckdb", "0x41 0O17 0b101 1._5 1_0.5_5e1_0", ["Number:0", "Word:x41", "Number:0", "Word:O17", "Number:0",
                                                    "Word:b101", "Number:1.", "Word:_5", "Number:1_0.5_5e1_0"]),
    ("lenient", "0x_FF 0b_1", ["Number:0x_FF", "Number:0b_1"]),
    ("ansi", "1_000", ["Number:1", "Word:_000"]),
    # money
    ("mssql", "$12.50 $.5 $7", ["Number:$12.50", "Number:$.5", "Number:$7"]),
    # strings
    ("ansi", "'it''s' ''", ["String:'it''s'", "String:''"]),
    ("mysql", "'a\\'b' \"dq\"", ["String:'a\\'b'", "String:\"dq\""]),
    ("ansi", "\"dq\"", ["QuotedIdent:\"dq\""]),
    ("bigquery", "\"s\" `t`", ["String:\"s\"", "QuotedIdent:`t`"]),
    ("postgres", "E'a\\nb' e'\\x41' E'it\\'s'", ["String:E'a\\nb'", "String:e'\\x41'", "String:E'it\\'s'"]),
    ("ansi", "E'x'", ["Word:E", "String:'x'"]),
    ("postgres", "B'101' X'1F'", ["String:B'101'", "String:X'1F'"]),
    ("ansi", "B'101'", ["Word:B", "String:'101'"]),
    ("mysql", "X'AB' x'' b'1'", ["String:X'AB'", "String:x''", "String:b'1'"]),
    ("sqlite", "X'0a1B'", ["String:X'0a1B'"]),
    ("mysql", "N'x' n'y'", ["String:N'x'", "String:n'y'"]),
    ("mssql", "N'x'", ["String:N'x'"]),
    ("ansi", "N'x'", ["Word:N", "String:'x'"]),
    ("postgres", "U&'\\0041' u&\"d\\0061ta\"", ["String:U&'\\0041'", "QuotedIdent:u&\"d\\0061ta\""]),
    ("mysql", "_utf8mb4'x' _latin1\"y\"", ["String:_utf8mb4'x'", "String:_latin1\"y\""]),
    ("mysql", "_'x'", ["Word:_", "String:'x'"]),
    ("lenient", "_utf8'a\\'b'", ["String:_utf8'a\\'b'"]),
    # bigquery's triple-quoted strings and its r (raw) and b (bytes) prefixes, in any case and order
    ("bigquery", "'''it's''' \"\"\"a\"b\"\"\" '''x\ny''' '''a\\'''b'''", [
        "String:'''it's'''", "String:\"\"\"a\"b\"\"\"", "String:'''x\ny'''", "String:'''a\\'''b'''"]),
    ("bigquery", "r'\\d' R\"a\\\"b\" b'x' rb'y' Br\"z\" bR'''q'''", [
        "String:r'\\d'", "String:R\"a\\\"b\"", "String:b'x'", "String:rb'y'", "String:Br\"z\"", "String:bR'''q'''"]),
    ("bigquery", "r 'x' rb br.x bb'y' ''''''", ["Word:r", "String:'x'", "Word:rb", "Word:br", "Punctuation/Dot:.",
                                               "Word:x", "Word:bb", "String:'y'", "String:''''''"]),
    ("hive", "'''a''' r'x'", ["String:'''a'''", "Word:r", "String:'x'"]),
    # a backslash takes the next byte in '...' and "..." where the engine reads backslash escapes there
    ("bigquery", "'it\\'s' \"a\\\"b\" 'c\\\\'", ["String:'it\\'s'", "String:\"a\\\"b\"", "String:'c\\\\'"]),
    ("hive", "'it\\'s' \"a\\\"b\"", ["String:'it\\'s'", "String:\"a\\\"b\""]),
    ("snowflake", "'it\\'s' \"a\\\"", ["String:'it\\'s'", "QuotedIdent:\"a\\\""]),
    ("databricks", "'it\\'s'", ["String:'it\\'s'"]),
    ("clickhouse", "'it\\'s'", ["String:'it\\'s'"]),
    ("postgres", "$$a'b$$ $tag$x$TAG$y$tag$ $_1$z$_1$", ["String:$$a'b$$", "String:$tag$x$TAG$y$tag$", "String:$_1$z$_1$"]),
    # quoted identifiers
    ("mssql", "[a]]b] \"c\"", ["QuotedIdent:[a]]b]", "QuotedIdent:\"c\""]),
    ("sqlite", "[] \"\" ``", ["QuotedIdent:[]", "QuotedIdent:\"\"", "QuotedIdent:``"]),
    ("ansi", "\"\"\"\"", ["QuotedIdent:\"\"\"\""]),
    ("mysql", "`a``b`", ["QuotedIdent:`a``b`"]),
    ("clickhouse", "\"a\" `b` [1]", ["QuotedIdent:\"a\"", "QuotedIdent:`b`", "Punctuation/LBracket:[", "Number:1", "Punctuation/RBracket:]"]),
    # parameters, variables, positional columns, stage references
    ("postgres", "$1 $23x", ["Parameter:$1", "Parameter:$23", "Word:x"]),
    ("sqlite", "?1 ? :name @name $name", ["Parameter:?1", "Parameter:?", "Parameter::name", "Parameter:@name", "Parameter:$name"]),
    ("mysql", "?1", ["Parameter:?", "Number:1"]),
    ("lenient", "?12 @@x", ["Parameter:?12", "Variable:@@x"]),
    ("mssql", "@p1", ["Parameter:@p1"]),
    ("mysql", "@x @@global.y @@a.1 @ @1", ["Variable:@x", "Variable:@@global.y", "Variable:@@a", "Number:.1",
                                          "Punctuation/At:@", "Punctuation/At:@", "Number:1"]),
    ("duckdb", "#1 #23", ["PositionalColumn:#1", "PositionalColumn:#23"]),
    ("snowflake", "@stage/dir/file.csv @~ @%t @%/p @db.sch.st/x", [
        "StageReference:@stage/dir/file.csv", "StageReference:@~", "StageReference:@%t",
        "StageReference:@%/p", "StageReference:@db.sch.st/x"]),
    ("snowflake", "(@s/a/b)", ["Punctuation/LParen:(", "StageReference:@s/a/b", "Punctuation/RParen:)"]),
    # operators, fixed spellings
    ("ansi", "+ - * / % = < <= > >= <> != || && ! | & ^ ~ << >>", [
        "Operator/Plus:+", "Operator/Minus:-", "Operator/Star:*", "Operator/Slash:/", "Operator/Percent:%",
        "Operator/Eq:=", "Operator/Lt:<", "Operator/LtEq:<=", "Operator/Gt:>", "Operator/GtEq:>=",
        "Operator/NotEq:<>", "Operator/NotEq:!=", "Operator/Concat:||", "Operator/AmpAmp:&&", "Operator/Bang:!",
        "Operator/Pipe:|", "Operator/Amp:&", "Operator/Caret:^", "Operator/Tilde:~", "Operator/ShiftLeft:<<",
        "Operator/ShiftRight:>>"]),
    ("ansi", "<=> => |> ==", ["Operator/LtEq:<=", "Operator/Gt:>", "Operator/Eq:=", "Operator/Gt:>",
                            "Operator/Pipe:|", "Operator/Gt:>", "Operator/Eq:=", "Operator/Eq:="]),
    ("mysql", "<=> :=", ["Operator/LtEqGt:<=>", "Operator/ColonEquals::="]),
    ("lenient", "<=> => == // := :: ?", ["Operator/LtEqGt:<=>", "Operator/Arrow:=>", "Operator/EqEq:==",
                                        "Operator/SlashSlash://", "Operator/ColonEquals::=",
                                        "Punctuation/DoubleColon:::", "Parameter:?"]),
    ("sqlite", "-> ->> ==", ["Operator/MinusGt:->", "Operator/MinusGtGt:->>", "Operator/EqEq:=="]),
    ("ansi", ":= ::", ["Punctuation/Colon::", "Operator/Eq:=", "Punctuation/DoubleColon:::"]),
    # operators as runs
    ("postgres", "a*-1", ["Keyword/a:a", "Operator/Star:*", "Operator/Minus:-", "Number:1"]),
    ("postgres", "@- |/ <<=>> ->> #>> #- #> ?| ?& @? @@ @> <@ # ?", [
        "Operator/Custom:@-", "Operator/Custom:|/", "Operator/Custom:<<=>>", "Operator/MinusGtGt:->>",
        "Operator/HashGtGt:#>>", "Operator/HashMinus:#-", "Operator/HashGt:#>", "Operator/QuestionPipe:?|",
        "Operator/QuestionAmp:?&", "Operator/AtQuestion:@?", "Operator/AtAt:@@", "Operator/AtGt:@>",
        "Operator/LtAt:<@", "Operator/Hash:#", "Operator/Question:?"]),
    ("postgres", "x=>1 <=> `", ["Word:x", "Operator/Arrow:=>", "Number:1", "Operator/Custom:<=>", "Operator/Custom:`"]),
    ("postgres", "+--c\n-", ["Operator/Plus:+", "Operator/Minus:-"]),
    ("postgres", "*/", ["Operator/Custom:*/"]),
    ("postgres", "!=- <=-", ["Operator/Custom:!=-", "Operator/LtEq:<=", "Operator/Minus:-"]),
    ("postgres", "~-", ["Operator/Custom:~-"]),
    ("duckdb", "+#1 =? ^@ // == @", ["Operator/Plus:+", "PositionalColumn:#1", "Operator/Eq:=", "Parameter:?",
                                      "Operator/CaretAt:^@", "Operator/SlashSlash://", "Operator/EqEq:==",
                                      "Operator/Custom:@"]),
    ("duckdb", "a->b", ["Keyword/a:a", "Operator/MinusGt:->", "Word:b"]),
    # punctuation
    ("ansi", "()[]{},;.:", ["Punctuation/LParen:(", "Punctuation/RParen:)", "Punctuation/LBracket:[",
                            "Punctuation/RBracket:]", "Punctuation/LBrace:{", "Punctuation/RBrace:}",
                            "Punctuation/Comma:,", "Punctuation/Semicolon:;", "Punctuation/Dot:.",
                            "Punctuation/Colon::"]),
    ("ansi", "t.c", ["Keyword/t:t", "Punctuation/Dot:.", "Keyword/c:c"]),
    # comments meeting tokens
    ("mysql", "1 # c\n2", ["Number:1", "Number:2"]),
    # mysql's "--" opens a comment only before a space, a control character or the end of input
    ("mysql", "1--1 2--x 3---4", ["Number:1", "Operator/Minus:-", "Operator/Minus:-", "Number:1", "Number:2",
                                  "Operator/Minus:-", "Operator/Minus:-", "Word:x", "Number:3", "Operator/Minus:-",
                                  "Operator/Minus:-", "Operator/Minus:-", "Number:4"]),
    ("mysql", "1--\t2\n3-- 4\n5--\x7f6\n7--", ["Number:1", "Number:3", "Number:5", "Number:7"]),
    ("lenient", "1--1", ["Number:1"]),
    ("postgres", "# 1", ["Operator/Hash:#", "Number:1"]),
    ("mysql", "/* /* */ x */", ["Word:x", "Operator/Star:*", "Operator/Slash:/"]),
    ("ansi", "/* /* */ x */ y", ["Word:y"]),
    ("sqlite", "x /*", ["Word:x", "Operator/Slash:/", "Operator/Star:*"]),
    ("sqlite", "x /* open", ["Word:x"]),
    ("mysql", "/*!80000 SELECT */ 1", ["Keyword/select:SELECT", "Number:1"]),
    ("mysql", "/*!90000 SELECT */ 1", ["Number:1"]),
    ("mysql", "/*!SELECT*/", ["Keyword/select:SELECT"]),
    ("mysql", "/*!1000 x */", ["Number:1000", "Word:x"]),
    ("lenient", "/*!999999 x */", ["Word:x"]),
    ("lenient", "/*!1 /*!2 x */ */", ["Number:1", "Number:2", "Word:x", "Operator/Star:*", "Operator/Slash:/"]),
    ("ansi", "/*!90000 x */ y", ["Word:y"]),
    # whitespace bytes
    ("postgres", "a\x0bb", ["Keyword/a:a", "Word:b"]),
    ("sqlite", "a \x0bb", ["Keyword/a:a", "Word:b"]),
    ("duckdb", "\x0bSELECT 1;\x0bSELECT 2\x0b", ["Keyword/select:SELECT", "Number:1", "Punctuation/Semicolon:;",
                                               "Keyword/select:SELECT", "Number:2"]),
]


@pytest.mark.parametrize("dialect, sql, expected", CASES)
def test_token_forms(dialect, sql, expected):
    assert toks(sql, dialect) == expected


TRIVIA_CASES = [
    ("postgres", "--c\r\nx", ["LineComment:--c", "Whitespace:\r\n"]),
    ("ansi", "--c\r\nx", ["LineComment:--c\r", "Whitespace:\n"]),
    ("mysql", "# c\nx", ["LineComment:# c", "Whitespace:\n"]),
    ("ansi", "x--end", ["LineComment:--end"]),
    ("mysql", "x--end", []),
    ("mysql", "x-- end\ny--\x01z\n--", ["LineComment:-- end", "Whitespace:\n", "LineComment:--\x01z",
                                         "Whitespace:\n", "LineComment:--"]),
    ("ansi", "/* a /* b */ c */", ["BlockComment:/* a /* b */ c */"]),
    ("mysql", "/* a /* b */", ["BlockComment:/* a /* b */"]),
    ("sqlite", "/* open", ["BlockComment:/* open"]),
    ("mysql", "/*!80000 SELECT */", ["BlockComment:/*!80000", "Whitespace: ", "Whitespace: ", "BlockComment:*/"]),
    ("mysql", "/*!800001x*/", ["BlockComment:/*!800001x*/"]),
    ("lenient", "/*!800001x*/", ["BlockComment:/*!800001", "BlockComment:*/"]),
    ("mysql", "/*!8000012*/", ["BlockComment:/*!80000", "BlockComment:*/"]),
    ("mysql", "/*!90000 /* in */ x */ ", ["BlockComment:/*!90000 /* in */ x */", "Whitespace: "]),
    ("lenient", "/*!1 /*!2 x */ */", ["BlockComment:/*!", "Whitespace: ", "BlockComment:/*!", "Whitespace: ",
                                       "Whitespace: ", "BlockComment:*/", "Whitespace: "]),
    ("sqlite", " \x0b\t", ["Whitespace: \x0b\t"]),
]


@pytest.mark.parametrize("dialect, sql, expected", TRIVIA_CASES)
def test_trivia_items(dialect, sql, expected):
    assert trivia(sql, dialect) == expected


def test_versioned_comment_tokens_between_its_items():
    doc = json.loads(korvel.tokenize("/*!80000 SELECT */", "mysql", include_trivia=True))
    assert [(t["kind"], t["span"]["start"], t["span"]["end"]) for t in doc["tokens"]] == [("Keyword", 9, 15)]
    assert [(t["span"]["start"], t["span"]["end"]) for t in doc["trivia"]] == [(0, 8), (8, 9), (15, 16), (16, 18)]


# --- lexical errors ---------------------------------------------------------------

ERROR_CASES = [
    ("ansi", "SELECT 'abc", "unterminated string literal at bytes 7..11"),
    ("mysql", "'a\\'", "unterminated string literal at bytes 0..4"),
    ("bigquery", "'a\\'", "unterminated string literal at bytes 0..4"),
    ("snowflake", "SELECT 'C:\\'", "unterminated string literal at bytes 7..12"),
    ("mysql", "'ab\\", "unterminated string literal at bytes 0..4"),
    ("ansi", "'a\\'b'", "unterminated string literal at bytes 5..6"),
    ("bigquery", "'''a''''", "unterminated string literal at bytes 7..8"),
    ("bigquery", "x '''a''", "unterminated string literal at bytes 2..8"),
    ("bigquery", "r'''a\\'''", "unterminated string literal at bytes 0..9"),
    ("mysql", "X'AB", "unterminated string literal at bytes 0..4"),
    ("ansi", "\"abc", "unterminated quoted identifier at bytes 0..4"),
    ("mssql", "x [a]]", "unterminated quoted identifier at bytes 2..6"),
    ("postgres", "U&\"ab", "unterminated quoted identifier at bytes 0..5"),
    ("ansi", "x /* abc", "unterminated block comment at bytes 2..8"),
    ("ansi", "/*", "unterminated block comment at bytes 0..2"),
    ("ansi", "/* /* */", "unterminated block comment at bytes 0..8"),
    ("mysql", "/*!80000 SELECT", "unterminated block comment at bytes 0..15"),
    ("mysql", "/*!90000 SELECT", "unterminated block comment at bytes 0..15"),
    ("mysql", "/*!90000 /* x", "unterminated block comment at bytes 9..13"),
    ("lenient", "/*!90000 x /* y", "unterminated block comment at bytes 0..15"),
    ("postgres", "$$abc", "unterminated dollar-quoted string at bytes 0..5"),
    ("postgres", "x $t$abc$T$", "unterminated dollar-quoted string at bytes 2..11"),
    ("postgres", "$a", "stray byte at bytes 0..1"),
    ("postgres", "$", "stray byte at bytes 0..1"),
    ("ansi", "$$x$$", "stray byte at bytes 0..1"),
    ("mssql", "$x", "stray byte at bytes 0..1"),
    ("ansi", "SELECT €", "stray byte at bytes 7..10"),
    ("ansi", "a\u00a0b", "stray byte at bytes 1..3"),
    ("ansi", "\ufeffSELECT", "stray byte at bytes 0..3"),
    ("ansi", "a \x00", "stray byte at bytes 2..3"),
    ("ansi", "a ?", "stray byte at bytes 2..3"),
    ("ansi", "`a`", "stray byte at bytes 0..1"),
    ("ansi", "a # b", "stray byte at bytes 2..3"),
    ("duckdb", "# b", "stray byte at bytes 0..1"),
    ("ansi", "\\", "stray byte at bytes 0..1"),
    ("sqlite", "SELECT\x0b1", "stray byte at bytes 6..7"),
    ("duckdb", "SELECT\x0b1", "stray byte at bytes 6..7"),
    ("duckdb", "SELECT \x0b 1", "stray byte at bytes 7..8"),
    ("postgres", "E'\\x00'", "invalid escape sequence in string literal at bytes 0..7"),
    ("postgres", "E'\\400'", "invalid escape sequence in string literal at bytes 0..7"),
    ("postgres", "E'\\777'", "invalid escape sequence in string literal at bytes 0..7"),
    ("postgres", "E'\\xC3'", "invalid escape sequence in string literal at bytes 0..7"),
    ("postgres", "E'\\uD83D\\uDE00'", "invalid escape sequence in string literal at bytes 0..15"),
    ("postgres", "E'\\u0000'", "invalid escape sequence in string literal at bytes 0..9"),
    ("postgres", "E'\\'", "unterminated string literal at bytes 0..4"),
    ("ansi", "'a\x00b'", "NUL byte in string literal at bytes 0..5"),
    ("postgres", "$$\x00$$", "NUL byte in string literal at bytes 0..5"),
    ("postgres", "E'\x00\\x00'", "invalid escape sequence in string literal at bytes 0..8"),
    ("ansi", "\"a\x00\"", "NUL byte in quoted identifier at bytes 0..4"),
    ("sqlite", "[\x00]", "NUL byte in quoted identifier at bytes 0..3"),
    ("ansi", "x /* \x00 */", "NUL byte in comment at bytes 2..9"),
    ("ansi", "-- \x00\n1", "NUL byte in comment at bytes 0..4"),
    ("ansi", "x \"\"", "zero-length delimited identifier at bytes 2..4"),
    ("mssql", "[]", "zero-length delimited identifier at bytes 0..2"),
    ("postgres", "U&\"\"", "zero-length delimited identifier at bytes 0..4"),
    ("postgres", "0x1G", "trailing junk after numeric literal at bytes 0..4"),
    ("sqlite", "12abc+1", "trailing junk after numeric literal at bytes 0..5"),
    ("postgres", "1._5", "trailing junk after numeric literal at bytes 0..4"),
    ("postgres", "1__0", "trailing junk after numeric literal at bytes 0..4"),
    ("postgres", "3é", "trailing junk after numeric literal at bytes 0..3"),
    ("mysql", "X'ABC'", "malformed hexadecimal blob literal at bytes 0..6"),
    ("sqlite", "x'AG' y", "malformed hexadecimal blob literal at bytes 0..5"),
]


@pytest.mark.parametrize("dialect, sql, message", ERROR_CASES)
def test_lexical_errors(dialect, sql, message):
    assert lex_error(sql, dialect) == message


def test_every_lexical_error_kind_but_size_is_reached():
    seen = {m.rsplit(" at bytes ", 1)[0] for _, _, m in ERROR_CASES}
    assert seen == {
        "unterminated string literal", "unterminated quoted identifier", "unterminated block comment",
        "unterminated dollar-quoted string", "stray byte", "invalid escape sequence in string literal",
        "NUL byte in string literal", "NUL byte in quoted identifier", "NUL byte in comment",
        "zero-length delimited identifier", "trailing junk after numeric literal",
        "malformed hexadecimal blob literal",
    }


# --- whole-source properties --------------------------------------------------------

# Long runs of signs: a run without a byte that keeps its trailing signs
# leaves them as one-byte operators, which must not rescan the run per sign.
N = 20000
SIGN_RUNS = [
    ("SELECT " + "+" * N + "1", ["Keyword/select:SELECT"] + ["Operator/Plus:+"] * N + ["Number:1"]),
    ("SELECT 1 <" + "+-" * N + "1",
     ["Keyword/select:SELECT", "Number:1", "Operator/Lt:<"] + ["Operator/Plus:+", "Operator/Minus:-"] * N + ["Number:1"]),
    ("SELECT a+<" + "+" * N + "b", ["Keyword/select:SELECT", "Keyword/a:a", "Operator/Custom:+<"]
     + ["Operator/Plus:+"] * N + ["Word:b"]),
    ("SELECT " + "-+" * N + "~", ["Keyword/select:SELECT", "Operator/Custom:" + "-+" * N + "~"]),
    ("SELECT " + "+" * N + " <" + "+" * N + "~1",
     ["Keyword/select:SELECT"] + ["Operator/Plus:+"] * N + ["Operator/Custom:<" + "+" * N + "~", "Number:1"]),
]


@pytest.mark.parametrize("dialect", ["postgres", "duckdb"])
@pytest.mark.parametrize("sql, expected", SIGN_RUNS, ids=range(len(SIGN_RUNS)))
@pytest.mark.parametrize("include_trivia", [False, True])
def test_long_sign_runs(dialect, sql, expected, include_trivia):
    doc = json.loads(korvel.tokenize(sql, dialect, include_trivia=include_trivia))
    detail = [(t["kind"], t.get("keyword") or t.get("operator"), t["text"]) for t in doc["tokens"]]
    assert [f"{k}/{d}:{x}" if d else f"{k}:{x}" for k, d, x in detail] == expected


SAMPLES = [
    "SELECT a, b::int FROM t WHERE x >= 1.5e3 AND y <> 'q''s' -- c\n;",
    "INSERT INTO `t` (a) VALUES (?), (@v), (:n), ($1) /* x */;",
    "select $$body$$, E'\\n', U&'\\0041', X'ff', N'n', #1, @@s.x, [br], \"dq\"",
    "a->>'k' || b #> '{a}' @> c <@ d ?| e ~* f !~ g",
    "/*!80000 SELECT */ 1; @stage/p; @~; @%t",
]


@pytest.mark.parametrize("dialect", DIALECTS)
@pytest.mark.parametrize("sql", SAMPLES)
def test_tokens_and_trivia_tile_the_source(dialect, sql):
    try:
        doc = json.loads(korvel.tokenize(sql, dialect, include_trivia=True))
    except korvel.LexError:
        return
    items = sorted((t["span"]["start"], t["span"]["end"], t["text"]) for t in doc["tokens"] + doc["trivia"])
    pos = 0
    for start, end, text in items:
        assert start == pos and end > start
        assert sql.encode()[start:end].decode() == text
        pos = end
    assert pos == len(sql.encode())


@pytest.mark.parametrize("dialect", DIALECTS)
def test_random_text_never_crashes(dialect):
    rng = random.Random(dialect)
    alphabet = "ab1_$@#?:;'\"`[]()/*-+<>=!|&^~%.,\\ \t\n\r\x0b\x00é€\u00a0"
    for _ in range(300):
        sql = "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 40)))
        try:
            doc = json.loads(korvel.tokenize(sql, dialect, include_trivia=True))
        except korvel.LexError as e:
            assert " at bytes " in e.args[0]
            continue
        for t in doc["tokens"]:
            assert 0 <= t["span"]["start"] < t["span"]["end"] <= len(sql.encode())


# --- long texts -------------------------------------------------------------------

# Texts of many thousand tokens, whose tokens are written as they are
# scanned: the same tokens as the scan that keeps the trivia, a versioned
# comment open across thousands of tokens, and an error far in.
LONG_TEXTS = [
    ("postgres", "SELECT " + "(" * 9000 + "a" + ")" * 9000),
    ("mysql", "SELECT /*!80000 " + "a, " * 6000 + "b */ FROM t # end"),
    ("mysql", "/*!80000 SELECT */ " * 3000),
    ("duckdb", "SELECT " + ", ".join("'x''%d'" % i for i in range(5000)) + " -- c"),
]


@pytest.mark.parametrize("dialect, sql", LONG_TEXTS)
def test_long_text_tokens_as_with_trivia(dialect, sql):
    plain = json.loads(korvel.tokenize(sql, dialect))
    with_trivia = json.loads(korvel.tokenize(sql, dialect, include_trivia=True))
    assert plain["tokens"] == with_trivia["tokens"]
    assert plain == {"source": sql, "dialect": dialect, "tokens": plain["tokens"]}


@pytest.mark.parametrize("sql, message", [
    ("SELECT " + "a, " * 7000 + "'open", "unterminated string literal at bytes 21007..21012"),
    ("SELECT " + "(" * 5000 + "/* open", "unterminated block comment at bytes 5007..5014"),
])
def test_long_text_error_far_in(sql, message):
    assert lex_error(sql, "postgres") == message


def line_comment_end(sql, dialect):
    doc = json.loads(korvel.tokenize(sql, dialect, include_trivia=True))
    return next(t["span"]["end"] for t in doc["trivia"] if t["kind"] == "LineComment")


# A line comment ends where its line does wherever its line break falls in
# the words it is read in, and past them; a NUL byte in it is refused alike.
# Whether a carriage return ends it is the dialect's: asked of a comment
# longer than any looked at a word at a time.
@pytest.mark.parametrize("dialect", DIALECTS)
def test_line_comment_of_every_length(dialect):
    long = "-- " + "x" * 70
    ends_at_cr = line_comment_end(long + "\rb\nSELECT 1", dialect) == len(long)
    for n in range(0, 72):
        body = "-- " + "x" * n
        assert line_comment_end(body + "\nSELECT 1", dialect) == len(body)
        assert line_comment_end(body + "\rb\nSELECT 1", dialect) == len(body) + (0 if ends_at_cr else 2)
        assert line_comment_end(body, dialect) == len(body)
        with pytest.raises(korvel.LexError, match="NUL byte in comment"):
            korvel.tokenize(body + "\x00y\nSELECT 1", dialect)
