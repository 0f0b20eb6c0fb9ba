"""The product sweep of tools/value_class_run.py: every type word each engine reads x boundary and ordinary values x
the expression forms x every direction, sampled with a seed, judged by the engines.

- Type words: the words of the code's own lists (the vocabulary, the type rules of the parser, the type-word
  meanings of the target facts and the mssql and mysql words of render/type_meanings.cpp), kept for an engine where
  it reads `CAST(NULL AS word)` (sqlite reads every name: its words are those any dialect's lists or engines here
  read as a type), and for mysql its cast targets (render/cast_targets.h), with precisions and lengths where the
  engine takes them. Each word's type on the engine (duckdb's typeof, postgres's pg_typeof, sqlite's affinity by
  its rule of names) names its class in the report.
- Values: integers at each width's boundary and past it, fractions and floats, strings of digits and others,
  booleans, NULL, bytes; each bare or cast to a word.
- Forms: a cast; + - * / % and a sign; = < <>; CASE, COALESCE and NULLIF (alone, divided, made text, compared);
  SUM, AVG, MIN, MAX, COUNT; IN, BETWEEN; & | << >>; AND, NOT; made text; as a WHERE.
- Directions: between sqlite, duckdb and postgres (postgres where PGHOST names a server), and from mysql into each.
  No mysql engine runs here: a mysql source's value is the one tools/mysql_rule.py gives by mysql's documented
  rules, and an item those rules do not decide is counted "unjudged".

Each item runs the source text on the source engine and korvel.transpile's text on the target, compared as
value_class_run compares rows. Outcomes: same; different (documented where README's list of differences left as
they are names its kind, by the predicates of DOCUMENTED); refused (a "needless refusal" where the source text
itself, or sqlglot's transpile of it, gives the source's rows on the target); target error. An item the source
engine rejects is left out.

    python tools/value_class_run.py --product [--count N] [--seed S] [--workers W] [--tsv OUT] [--groups OUT]
    python tools/value_class_run.py --compare OLD.tsv NEW.tsv
"""

from __future__ import annotations

import ast
import collections
import decimal
import itertools
import logging
import random
import re
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import mysql_rule
import value_class_run as base

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ("sqlite", "duckdb", "postgres", "mysql")

# ---- type words -------------------------------------------------------------------------------------------------

# the type words of two or more words that the grammars read (the parser's rules eat them word by word)
PHRASES = ["double precision", "character varying", "char varying", "national character", "national char",
           "bit varying", "timestamp with time zone", "time with time zone", "timestamp without time zone",
           "unsigned big int", "signed integer", "unsigned integer", "int unsigned", "bigint unsigned"]
# precisions and lengths tried on the words an engine reads bare, by the kind of the word's type there
MODIFIERS = {"decimal": ["(5,2)", "(3,0)", "(38,10)"], "text": ["(3)"], "float": ["(24)", "(53)"]}


def _modifiers(engine_type: str) -> list[str]:
    t = engine_type.lower()
    if t.startswith(("decimal", "numeric")):
        return MODIFIERS["decimal"]
    if "char" in t:
        return MODIFIERS["text"]
    if t in ("float", "double", "real", "double precision"):
        return MODIFIERS["float"]
    return []
# mysql's cast targets (render/cast_targets.h: "SIGNED [INTEGER], UNSIGNED [INTEGER], CHAR[(n)], BINARY[(n)], DATE,
# DATETIME[(p)], TIME[(p)], DECIMAL[(p[, s])], DOUBLE, FLOAT, REAL, JSON, YEAR")
MYSQL_CAST_TARGETS = ["SIGNED", "SIGNED INTEGER", "UNSIGNED", "UNSIGNED INTEGER", "CHAR", "CHAR(3)", "BINARY",
                      "DATE", "DATETIME", "TIME", "DECIMAL", "DECIMAL(5,2)", "DECIMAL(3,0)", "DECIMAL(38,10)",
                      "DOUBLE", "FLOAT", "REAL", "JSON", "YEAR"]


def code_words() -> tuple[set[str], set[str]]:
    """The vocabulary's words, and the words of the code's lists of type words."""
    vocabulary = set(re.findall(r'"([a-z0-9_]+)"', (ROOT / "src/syntax/vocab/keyword_texts.h").read_text()))
    tables: set[str] = set(PHRASES)
    # (the interval rules' words are fields, not types)
    rules = [p for p in (ROOT / "src/frontend/parser/types").glob("*.cpp") if p.name != "interval.cpp"]
    rules += list((ROOT / "src/frontend/parser/dialects").glob("*/types.cpp"))
    for path in rules:
        text = path.read_text()
        tables |= set(re.findall(r'\{\s*"([a-z][a-z0-9_]*)",', text))
        tables |= {w.lower() for w in re.findall(r"\{KW_([A-Z][A-Z0-9_]*),", text)}
    records = (ROOT / "src/syntax/render/facts/records.cpp").read_text()
    tables |= set(re.findall(r'\{"([a-z0-9_]+)", BuiltinType::', records))
    meanings = (ROOT / "src/syntax/render/type_meanings.cpp").read_text()
    tables |= set(re.findall(r'\{"([a-z0-9_]+)", MssqlType::', meanings))
    mysql_words = re.search(r"MYSQL_TYPE_WORDS\[\] = \{(.*?)\};", meanings, re.S)
    if mysql_words:
        tables |= set(re.findall(r'"([a-z0-9_]+)"', mysql_words.group(1)))
    # the parser's routines, not types (composites, wrappers, signedness alone)
    tables -= {"struct", "row", "union", "map", "array", "nested", "nullable", "lowcardinality", "enum", "set"}
    return vocabulary, tables


def sqlite_affinity(word: str) -> str:
    """sqlite's rule of type names (its documentation, "Determination Of Column Affinity")."""
    w = word.upper()
    if "INT" in w:
        return "INTEGER"
    if "CHAR" in w or "CLOB" in w or "TEXT" in w:
        return "TEXT"
    if "BLOB" in w or not w:
        return "BLOB"
    if "REAL" in w or "FLOA" in w or "DOUB" in w:
        return "REAL"
    return "NUMERIC"


def _engine_types(engine: str, words: list[str]) -> dict[str, str]:
    """The engine's type of each word it reads in a cast."""
    if engine == "postgres":
        got = base.postgres_batch([f"SELECT pg_typeof(CAST(NULL AS {w}))::text AS t" for w in words])
        return {w: r[0][0] for w, r in zip(words, got) if not isinstance(r, Exception)}
    out = {}
    for w in words:
        try:
            out[w] = base.duckdb_rows(f"SELECT typeof(CAST(NULL AS {w}))")[0][0]
        except Exception:  # noqa: BLE001 - a word the engine does not read
            pass
    return out


def type_words(engines: tuple[str, ...]) -> dict[str, dict[str, str]]:
    """For each source dialect, its type words and each one's type on its engine."""
    vocabulary, tables = code_words()
    pool = sorted(vocabulary | tables)
    words: dict[str, dict[str, str]] = {}
    for engine in ("duckdb", "postgres"):
        if engine not in engines:
            continue
        bare = _engine_types(engine, pool)
        words[engine] = dict(bare)
        words[engine].update(_engine_types(engine, [w + m for w, t in bare.items() for m in _modifiers(t)]))
    # sqlite reads every name by its rule: the names the other engines or the code's lists read as types
    read_elsewhere = set(tables) | {w for e in ("duckdb", "postgres") for w in words.get(e, {})}
    words["sqlite"] = {w: sqlite_affinity(w) for w in sorted(read_elsewhere)}
    words["mysql"] = {w: w.upper() for w in MYSQL_CAST_TARGETS}
    return words


# ---- values and forms -------------------------------------------------------------------------------------------

def lit(kind: str, text: str):
    return ("lit", kind, text)


INTEGERS = ["0", "1", "-1", "7", "127", "128", "-128", "-129", "255", "256", "32767", "32768", "-32769", "65535",
            "65536", "8388608", "16777217", "2147483647", "2147483648", "-2147483649", "4294967296",
            "9223372036854775807", "-9223372036854775808", "9223372036854775808", "18446744073709551616",
            "99999999999999999999"]
FRACTIONS = ["2.5", "-7.5", "0.1", "0.5", "123.4", "1.005", "2.345", "100.0"]
FLOATS = ["1e1", "1e20", "2.5e0", "1.5e-7", "1e2"]
DIGIT_STRINGS = ["7", "-7", "2.5", "1e3", " 7 ", ".5", "0x10", "007", "3000000000", "123.4", "100"]
TEXTS = ["abc", "", "true", "t", "yes", "A", "inf"]
VALUES = ([("integer", lit("int", n)) for n in INTEGERS] + [("fraction", lit("dec", x)) for x in FRACTIONS]
          + [("float", lit("dbl", x)) for x in FLOATS] + [("digit string", lit("str", s)) for s in DIGIT_STRINGS]
          + [("text", lit("str", s)) for s in TEXTS]
          + [("boolean", lit("bool", "TRUE")), ("boolean", lit("bool", "FALSE")),
             ("boolean", ("bin", "<", lit("int", "1"), lit("int", "2")))]
          + [("null", lit("null", "NULL")), ("bytes", lit("bin", "41")), ("bytes", lit("bin", "4142"))])
PARTNERS = [("integer", lit("int", "2")), ("integer", lit("int", "0")), ("integer", lit("int", "-3")),
            ("integer", lit("int", "3000000000")), ("fraction", lit("dec", "2.5")), ("float", lit("dbl", "1e1")),
            ("digit string", lit("str", "7")), ("text", lit("str", "abc")), ("boolean", lit("bool", "TRUE")),
            ("null", lit("null", "NULL"))]

TWO, SEVEN, TEN, EMPTY, NULL = lit("int", "2"), lit("int", "7"), lit("int", "10"), lit("str", ""), lit("null", "NULL")


def _case(x, y):
    return ("case", x, y)


def _coalesce(x, y):
    return ("coalesce", NULL, x, y)


# (name, family, uses the partner, builder of the node from the operand x and the partner y)
FORMS = [
    ("cast", "cast", False, lambda x, y: x),
    ("x + y", "arithmetic", True, lambda x, y: ("bin", "+", x, y)),
    ("x - y", "arithmetic", True, lambda x, y: ("bin", "-", x, y)),
    ("x * y", "arithmetic", True, lambda x, y: ("bin", "*", x, y)),
    ("x / y", "arithmetic", True, lambda x, y: ("bin", "/", x, y)),
    ("x % y", "arithmetic", True, lambda x, y: ("bin", "%", x, y)),
    ("7 / x", "arithmetic", False, lambda x, y: ("bin", "/", SEVEN, x)),
    ("-x", "arithmetic", False, lambda x, y: ("neg", x)),
    ("x = y", "comparison", True, lambda x, y: ("bin", "=", x, y)),
    ("x < y", "comparison", True, lambda x, y: ("bin", "<", x, y)),
    ("x <> y", "comparison", True, lambda x, y: ("bin", "<>", x, y)),
    ("CASE x, y", "case", True, _case),
    ("CASE x, y / 2", "case", True, lambda x, y: ("bin", "/", _case(x, y), TWO)),
    ("CASE x, y || ''", "case", True, lambda x, y: ("text", _case(x, y))),
    ("CASE x, y = 7", "case", True, lambda x, y: ("bin", "=", _case(x, y), SEVEN)),
    ("COALESCE(NULL, x, y)", "coalesce", True, _coalesce),
    ("COALESCE(NULL, x, y) / 2", "coalesce", True, lambda x, y: ("bin", "/", _coalesce(x, y), TWO)),
    ("COALESCE(NULL, x, y) || ''", "coalesce", True, lambda x, y: ("text", _coalesce(x, y))),
    ("COALESCE(NULL, x, y) = 7", "coalesce", True, lambda x, y: ("bin", "=", _coalesce(x, y), SEVEN)),
    ("NULLIF(x, y)", "nullif", True, lambda x, y: ("nullif", x, y)),
    ("NULLIF(x, y) / 2", "nullif", True, lambda x, y: ("bin", "/", ("nullif", x, y), TWO)),
    ("SUM(x)", "aggregate", False, lambda x, y: ("agg", "SUM", x)),
    ("AVG(x)", "aggregate", False, lambda x, y: ("agg", "AVG", x)),
    ("MIN(x)", "aggregate", False, lambda x, y: ("agg", "MIN", x)),
    ("MAX(x)", "aggregate", False, lambda x, y: ("agg", "MAX", x)),
    ("COUNT(x)", "aggregate", False, lambda x, y: ("agg", "COUNT", x)),
    ("SUM(x) / 2", "aggregate", False, lambda x, y: ("bin", "/", ("agg", "SUM", x), TWO)),
    ("7 / SUM(x)", "aggregate", False, lambda x, y: ("bin", "/", SEVEN, ("agg", "SUM", x))),
    ("AVG(x) || ''", "aggregate", False, lambda x, y: ("text", ("agg", "AVG", x))),
    ("x IN (y, 7)", "in", True, lambda x, y: ("in", x, y, SEVEN)),
    ("x BETWEEN y AND 10", "between", True, lambda x, y: ("between", x, y, TEN)),
    ("x & y", "bits", True, lambda x, y: ("bin", "&", x, y)),
    ("x | y", "bits", True, lambda x, y: ("bin", "|", x, y)),
    ("x << 2", "bits", False, lambda x, y: ("bin", "<<", x, TWO)),
    ("x >> 1", "bits", False, lambda x, y: ("bin", ">>", x, lit("int", "1"))),
    ("x AND y", "logic", True, lambda x, y: ("bin", "AND", x, y)),
    ("NOT x", "logic", False, lambda x, y: ("not", x)),
    ("x || ''", "made text", False, lambda x, y: ("text", x)),
    ("WHERE x", "where", False, lambda x, y: ("where", x)),
    ("WHERE x = y", "where", True, lambda x, y: ("where", ("bin", "=", x, y))),
]


def render(node, dialect: str) -> str:
    op = node[0]
    if op == "lit":
        kind, text = node[1], node[2]
        if kind == "str":
            return "'" + text.replace("'", "''") + "'"
        if kind == "bin":
            return f"CAST('\\x{text}' AS BYTEA)" if dialect == "postgres" else f"X'{text}'"
        return text
    if op == "cast":
        return f"CAST({render(node[1], dialect)} AS {node[2]})"
    if op == "bin":
        return f"{_operand(node[2], dialect)} {node[1]} {_operand(node[3], dialect)}"
    if op == "neg":
        inner = _operand(node[1], dialect)
        return f"-({inner})" if inner.startswith("-") else "-" + inner
    if op == "not":
        return "NOT " + _operand(node[1], dialect)
    if op == "case":
        return f"CASE WHEN 1 > 0 THEN {render(node[1], dialect)} ELSE {render(node[2], dialect)} END"
    if op in ("coalesce", "nullif"):
        return f"{op.upper()}({', '.join(render(n, dialect) for n in node[1:])})"
    if op == "agg":
        return f"{node[1]}({render(node[2], dialect)})"
    if op == "in":
        rest = ", ".join(render(n, dialect) for n in node[2:])
        return f"{_operand(node[1], dialect)} IN ({rest})"
    if op == "between":
        a, lo, hi = (_operand(n, dialect) for n in node[1:])
        return f"{a} BETWEEN {lo} AND {hi}"
    if op == "text":
        if dialect == "mysql":  # mysql's || is OR
            return f"CONCAT({render(node[1], dialect)}, '')"
        return f"{_operand(node[1], dialect)} || ''"
    raise ValueError(op)


def _operand(node, dialect: str) -> str:
    text = render(node, dialect)
    return f"({text})" if node[0] in ("bin", "neg", "not", "text", "in", "between") else text


def statement(node, dialect: str) -> str:
    if node[0] == "where":
        return "SELECT 1 WHERE " + render(node[1], dialect)
    return "SELECT " + render(node, dialect)


def sample(source: str, words: dict[str, str], count: int, seed: int) -> list[dict]:
    """`count` distinct expressions of the product for `source`, the same for the same seed and words."""
    rng = random.Random(f"{seed}:{source}")
    cells = list(itertools.product(range(len(FORMS)), sorted(words) + [None]))
    cells = [(f, w) for f, w in cells if w is not None or FORMS[f][0] != "cast"]
    rng.shuffle(cells)
    out, seen = [], set()
    for i in range(count * 3):
        if len(out) >= count:
            break
        f, word = cells[i % len(cells)]
        name, family, uses_y, build = FORMS[f]
        kind, value = VALUES[rng.randrange(len(VALUES))]
        pkind, partner = PARTNERS[rng.randrange(len(PARTNERS))] if uses_y else ("", None)
        x = ("cast", value, word) if word else value
        node = build(x, partner)
        sql = statement(node, source)
        if sql in seen:
            continue
        seen.add(sql)
        out.append({"form": name, "family": family, "word": word or "", "word_type": words.get(word, ""),
                    "kind": kind, "partner": pkind, "sql": sql, "node": node})
    return out


# ---- README's differences left as they are ----------------------------------------------------------------------

INTEGER_TYPES = {"INTEGER", "TINYINT", "SMALLINT", "BIGINT", "HUGEINT", "UTINYINT", "USMALLINT", "UINTEGER",
                 "UBIGINT", "UHUGEINT", "smallint", "integer", "bigint"}
FOUR_BYTE_FLOATS = {"FLOAT", "real"}
STRINGY = ("digit string", "text")
NUMBERS = ("integer", "fraction", "float", "boolean")
COMPARING = ("comparison", "in", "between")


def _decimal_rounds_to_zero(node, source: str) -> bool:
    """Whether the node is a cast of a number literal to a DECIMAL whose scale rounds it to 0 in the source engine:
    DECIMAL(p, s) of s digits, DECIMAL(p) of none, duckdb's DECIMAL of its default (18, 3)."""
    m = re.fullmatch(r"(?i)(?:dec|decimal|numeric)(?:\((\d+)(?:,(\d+))?\))?", str(node[2]).replace(" ", ""))
    if m is None or node[1][0] != "lit" or node[1][1] not in ("int", "dec", "dbl"):
        return False
    if m.group(1) is None and source != "duckdb":
        return False
    scale = int(m.group(2) or 0) if m.group(1) else 3
    number = abs(decimal.Decimal(node[1][2]))
    return number.quantize(decimal.Decimal(1).scaleb(-scale), rounding=decimal.ROUND_HALF_UP) == 0


def _zero(node, source: str = "") -> bool:
    """Whether the node is 0 in some engine: the integer 0, FALSE, a string that spells no number (sqlite reads 0),
    a number its cast to a DECIMAL rounds to 0 in the source engine, or a cast, a sign or an aggregate of one."""
    if node[0] == "lit":
        kind, text = node[1], node[2]
        return (kind == "int" and int(text) == 0) or (kind == "bool" and text == "FALSE") or (
            kind == "str" and not re.match(r"\s*[+-]?(\d|\.\d)", text))
    if node[0] == "cast":
        return _zero(node[1], source) or _decimal_rounds_to_zero(node, source)
    if node[0] in ("neg", "agg"):
        return _zero(node[-1], source)
    return False


def _divides_by_zero(node, source: str = "") -> bool:
    if not isinstance(node, tuple):
        return False
    if node[0] == "bin" and node[1] in ("/", "%") and _zero(node[3], source):
        return True
    return any(_divides_by_zero(n, source) for n in node[1:] if isinstance(n, tuple))


def _mysql_divisor_zero(node) -> bool:
    """Whether a division of the node divides by what mysql's rules make 0 (SUM(CAST(0.1 AS SIGNED)))."""
    if not isinstance(node, tuple):
        return False
    if node[0] == "bin" and node[1] in ("/", "%"):
        try:
            v = mysql_rule.value(node[3])
        except (mysql_rule.MysqlError, mysql_rule.Unjudged):
            v = None
        if v is not None and v[0] != "null" and mysql_rule.truth(v) is False:
            return True
    return any(_mysql_divisor_zero(n) for n in node[1:] if isinstance(n, tuple))


def _wide_integer(node) -> bool:
    """Whether the node holds an integer literal past 64 bits."""
    if not isinstance(node, tuple):
        return False
    if node[:2] == ("lit", "int"):
        return abs(int(node[2])) > 2 ** 63 - 1
    return any(_wide_integer(n) for n in node[1:] if isinstance(n, tuple))


def _holds(node, test) -> bool:
    """Whether the node or one below it passes the test."""
    if not isinstance(node, tuple):
        return False
    return test(node) or any(_holds(n, test) for n in node[1:] if isinstance(n, tuple))


def _integer_past_53_bits(node) -> bool:
    return _holds(node, lambda n: n[:2] == ("lit", "int") and abs(int(n[2])) > 2 ** 53)


def _number_past_53_bits(node) -> bool:
    """Whether the node holds a number literal past 2^53 (an integer, a decimal or one with an exponent: 1e20)."""
    return _holds(node, lambda n: n[0] == "lit" and n[1] in ("int", "dec", "dbl")
                  and abs(decimal.Decimal(n[2])) > 2 ** 53)


def _kind_after_cast(it) -> str:
    """x's kind as its cast makes it: a number of a digit string cast to a number's type (sqlite's NUMERIC
    affinity of '007' is 7)."""
    if it["kind"] == "digit string" and word_class(it["word_type"]).split(" ")[0] in (
            "integer", "float4", "float8", "decimal", "numeric"):
        return "integer"
    return it["kind"]


def _both(item, kinds_a, kinds_b) -> bool:
    return (item["kind"] in kinds_a and item["partner"] in kinds_b) or (
        item["kind"] in kinds_b and item["partner"] in kinds_a)


# Each kind of difference README.md's list ("transpile does not make two engines agree") leaves as it is, with the
# test of an item of that kind (the item's form, word, the word's type on the source engine, the value's kind).
DOCUMENTED = {
    "mysql compares text under its default collation":
        lambda it, s, t: s == "mysql" and it["family"] in COMPARING + ("where",)
        and it["kind"] in STRINGY and it["partner"] in STRINGY,
    "a cast of a fraction to an integer truncates in sqlite":
        lambda it, s, t: "sqlite" in (s, t) and it["word_type"] in INTEGER_TYPES | {"INTEGER", "SIGNED", "SIGNED INTEGER"}
        and it["kind"] in ("fraction", "float", "digit string"),
    "a decimal literal is a binary float in sqlite":
        lambda it, s, t: "sqlite" in (s, t) and "fraction" in (it["kind"], it["partner"])
        and (it["family"] in COMPARING or (it["family"] == "arithmetic" and _float_rounding_apart(it))),
    "% of non-integers the text does not show to have a fraction":
        lambda it, s, t: "sqlite" in (s, t) and it["form"] == "x % y" and it["kind"] != "fraction",
    "COALESCE of mixed types":
        lambda it, s, t: "sqlite" in (s, t) and it["family"] in ("coalesce", "case")
        and _both(dict(it, kind=_kind_after_cast(it)), STRINGY, NUMBERS),
    "COALESCE of mixed types: a string beside a NULL of a number's type":
        lambda it, s, t: "sqlite" in (s, t) and it["family"] in ("coalesce", "case") and it["kind"] == "null"
        and word_class(it["word_type"]).split(" ")[0] in ("integer", "float4", "float8", "decimal", "numeric")
        and it["partner"] in STRINGY,
    "postgres's literal with an exponent is an exact numeric, duckdb's a double: a remainder past 2^53":
        lambda it, s, t: {s, t} == {"postgres", "duckdb"} and it["form"] == "x % y"
        and _holds(it["node"], lambda n: n[:2] == ("lit", "dbl")) and _number_past_53_bits(it["node"]),
    "a quotient of a NULLIF of a BIGINT past 2^53: mysql's DECIMAL of four more digits":
        lambda it, s, t: s == "mysql" and it["family"] == "nullif" and "/" in it["form"]
        and _integer_past_53_bits(it["node"]),
    "a 4-byte float for sqlite keeps its name":
        lambda it, s, t: t == "sqlite" and it["word_type"] in FOUR_BYTE_FLOATS,
    "division by zero":
        lambda it, s, t: _divides_by_zero(it["node"], s) or (s == "mysql" and _mysql_divisor_zero(it["node"])),
    "an integer past 64 bits is a float in sqlite, whose text has the float's digits":
        lambda it, s, t: t == "sqlite" and _wide_integer(it["node"])
        and (it["family"] == "made text" or word_class(it["word_type"]) == "text"),
    "sqlite converts text to a number where arithmetic or a truth test takes it":
        lambda it, s, t: s == "sqlite" and it["family"] in ("arithmetic", "where", "logic", "bits", "aggregate")
        and "text" in (it["kind"], it["partner"]),
}


def _float_rounding_apart(it) -> bool:
    """Whether the two engines' numbers are one number but for a double's rounding of a decimal (sqlite's 1.005 -
    1 is 0.004999999999999893, the exact 0.005): within a relative 1e-12, and not the same."""
    a, b = _number(_one_value(it.get("source_rows"))), _number(_one_value(it.get("target_rows")))
    if a is None or b is None or a == b:
        return False
    return abs(a - b) <= decimal.Decimal("1e-12") * max(abs(a), abs(b))


def _mysql_value(node):
    """mysql's (type, value) of a node by tools/mysql_rule.py, None where it rejects or does not decide it."""
    try:
        return mysql_rule.value(node)
    except (mysql_rule.MysqlError, mysql_rule.Unjudged):
        return None


def _number(v):
    """The number a value is, or a string spells (in full); None for another."""
    if isinstance(v, bool) or v is None:
        return None
    if isinstance(v, (int, float, decimal.Decimal)):
        return decimal.Decimal(repr(v)) if isinstance(v, float) else decimal.Decimal(v)
    if isinstance(v, str):
        try:
            return decimal.Decimal(v.strip())
        except decimal.InvalidOperation:
            return None
    return None


def _one_value(rows):
    return rows[0][0] if rows and len(rows) == 1 and len(rows[0]) == 1 else None


def _mysql_scale_digits(it, s, t) -> bool:
    """mysql's quotient or AVG of exact numbers, of the dividend's (argument's) scale plus 4 digits, where the
    target's number is the same rounded to those digits."""
    node = it["node"]
    if s != "mysql" or not isinstance(node, tuple):
        return False
    inner = node[1] if node[0] == "text" else node
    if not ((inner[0] == "bin" and inner[1] == "/") or (inner[0] == "agg" and inner[1] == "AVG")):
        return False
    v = _mysql_value(inner)
    want, got = _number(_one_value(it.get("source_rows"))), _number(_one_value(it.get("target_rows")))
    if v is None or v[0] != "dec" or want is None or got is None:
        return False
    digits = decimal.Decimal(1).scaleb(-mysql_rule.scale(v))
    return got.quantize(digits, rounding=decimal.ROUND_HALF_UP) == want


def _same_number_other_digits(it, s, t) -> bool:
    """mysql's text of a number, the same number written in other digits by the target ('7' and '7.0')."""
    if s != "mysql" or it["node"][0] != "text":
        return False
    a, b = _one_value(it.get("source_rows")), _one_value(it.get("target_rows"))
    if not isinstance(a, str) or not isinstance(b, str):
        return False
    x, y = _number(a), _number(b)
    if x is None or y is None:
        return False
    # (a FLOAT among a CASE's branches: mysql's DOUBLE of the float's value, the target's REAL)
    close = decimal.Decimal("1e-7") if "FLOAT" in it["word_type"] else decimal.Decimal("1e-9")
    return x == y or abs(x - y) <= abs(x) * close


def _mysql_branches_as_text(it, s, t) -> bool:
    """mysql's CASE or COALESCE of a string and a number: the text of the branch taken, the target's number."""
    node = it["node"]
    if s != "mysql" or node[0] not in ("case", "coalesce"):
        return False
    values = [_mysql_value(n) for n in node[1:]]
    if any(v is None for v in values) or not any(v[0] == "str" for v in values):
        return False
    if not any(v[0] not in ("str", "null") for v in values):
        return False
    got = _one_value(it.get("target_rows"))
    return isinstance(got, (int, float, decimal.Decimal)) and not isinstance(got, bool)


def _mysql_concat_of_null(it, s, t) -> bool:
    """mysql's CONCAT of a NULL is NULL; the target's CONCAT leaves the NULL out."""
    return s == "mysql" and it["node"][0] == "text" and it.get("source_rows") == [(None,)] and \
        it.get("target_rows") == [("",)]


def _mysql_string_as_number(it, s, t) -> bool:
    """mysql's arithmetic and truth tests take a string as the double of its leading number ('inf' and '0x10' are
    0, 'yes' false), where the target reads it otherwise; and it compares a string with a number as doubles, sqlite
    as text."""
    if s != "mysql" or not (it["kind"] in STRINGY or it["partner"] in STRINGY or "CHAR" in it["word_type"]):
        return False
    if it["family"] in ("logic", "arithmetic", "case", "coalesce", "nullif"):
        return True
    return t == "sqlite" and it["family"] in COMPARING


# the integers past 63 bits a double holds exactly: mysql's BIGINT UNSIGNED and DECIMAL, sqlite's float
EXACT_FLOATS_PAST_63_BITS = ("9223372036854775808", "18446744073709551616")


def _exact_float_past_63_bits(it, s, t) -> bool:
    """An integer past 63 bits that sqlite's float holds exactly is kept for it: that float there."""
    return t == "sqlite" and any(n in it["sql"] for n in EXACT_FLOATS_PAST_63_BITS)


def _wide_decimal_of_a_double(it, s, t) -> bool:
    """duckdb's cast of a double past 2^53 to a DECIMAL of more than 18 digits is not the double's number."""
    return t == "duckdb" and it["kind"] == "float" and it["word"].upper().startswith("DECIMAL(38")


DOCUMENTED.update({
    "mysql's quotient and AVG of exact numbers have the scale plus div_precision_increment digits":
        _mysql_scale_digits,
    "the text of a number: mysql writes a double in its shortest digits": _same_number_other_digits,
    "mysql's CASE and COALESCE of a string and a number give the text": _mysql_branches_as_text,
    "calls are written by name: mysql's CONCAT of a NULL is NULL": _mysql_concat_of_null,
    "mysql converts text to a number where arithmetic or a truth test takes it": _mysql_string_as_number,
    "an integer past 63 bits that sqlite's float holds exactly is that float there": _exact_float_past_63_bits,
    "duckdb's cast of a double past 2^53 to a wide DECIMAL": _wide_decimal_of_a_double,
    "an integer cast to BIT whose width the text does not show: postgres's last bit, duckdb's the bits of its width":
        lambda it, s, t: {s, t} == {"postgres", "duckdb"} and it["word"].upper() == "BIT"
        and it["kind"] == "integer" and not _bits_of_shown_width(it["node"]),
})


def _bits_of_shown_width(node) -> bool:
    """Whether the node holds a cast to BIT of an integer literal (under signs) or of a cast, whose width the text
    shows: the target's bits of the source's are written for it."""
    if not isinstance(node, tuple):
        return False
    if node[0] == "cast" and str(node[-1]).upper() == "BIT":
        operand = node[1]
        while isinstance(operand, tuple) and operand[0] == "neg":
            operand = operand[-1]
        return isinstance(operand, tuple) and (operand[:2] == ("lit", "int") or operand[0] == "cast")
    return any(_bits_of_shown_width(n) for n in node[1:] if isinstance(n, tuple))


def documented(item: dict, source: str, target: str) -> str:
    return next((name for name, test in DOCUMENTED.items() if test(item, source, target)), "")


# ---- the run ----------------------------------------------------------------------------------------------------

def _sqlglot_text(sql: str, source: str, target: str) -> str | None:
    try:
        import sqlglot

        logging.getLogger("sqlglot").setLevel(logging.CRITICAL)
        return sqlglot.transpile(sql, read=source, write=target)[0]
    except Exception:  # noqa: BLE001 - no text from the oracle
        return None


def _first_line(x) -> str:
    text = str(x).strip()
    return (text.splitlines()[0] if text else type(x).__name__).replace("\t", " ")[:300]


def judge_chunk(args) -> list[dict]:
    """Run one chunk of one source's expressions on every target: the items with their outcomes."""
    source, targets, exprs = args
    import korvel

    if source == "mysql":
        source_rows = []
        for e in exprs:
            try:
                source_rows.append(mysql_rule.evaluate(e["node"]))
            except mysql_rule.MysqlError as exc:
                source_rows.append(exc)
            except mysql_rule.Unjudged as exc:
                source_rows.append(exc)
    else:
        source_rows = base.engine_results(source, [e["sql"] for e in exprs])
    items = []
    for e, rows in zip(exprs, source_rows):
        if isinstance(rows, mysql_rule.Unjudged):
            for target in targets:
                items.append(dict(e, source=source, target=target, outcome="unjudged", detail=_first_line(rows),
                                  written="", source_rows=None))
            continue
        if isinstance(rows, Exception):
            continue  # the source engine rejects it
        for target in targets:
            try:
                written, detail = korvel.transpile(e["sql"], source, target), ""
            except korvel.KorvelError as exc:
                written, detail = None, _first_line(exc)
            items.append(dict(e, source=source, target=target, outcome="", detail=detail, written=written or "",
                              refused=written is None, source_rows=rows))
    for target in targets:
        mine = [it for it in items if it["target"] == target and it["outcome"] != "unjudged"]
        got = base.engine_results(target, [it["written"] for it in mine if not it["refused"]])
        written_rows = iter(got)
        refused = [it for it in mine if it["refused"]]
        oracle_texts = []
        for it in refused:
            oracle_texts.append(it["sql"])
            oracle_texts.append(_sqlglot_text(it["sql"], source, target) or "SELECT")
        oracle = iter(base.engine_results(target, oracle_texts))
        for it in mine:
            want = it["source_rows"]
            if it["refused"]:
                own, other = next(oracle), next(oracle)
                if any(not isinstance(r, Exception) and base.same_rows(r, want) for r in (own, other)):
                    it["outcome"] = "needless refusal"
                else:
                    it["outcome"] = "refused"
                continue
            rows = next(written_rows)
            if isinstance(rows, Exception):
                it["outcome"], it["detail"] = "target error", _first_line(rows)
            elif base.same_rows(rows, want):
                it["outcome"] = "same"
            else:
                it["target_rows"] = rows
                name = documented(it, source, target)
                it["outcome"] = "different, documented" if name else "different"
                it["detail"] = (name + ": " if name else "") + f"{it['source_rows']} -> {rows}"[:300]
    for it in items:
        it["node"] = repr(it["node"])
        it.pop("source_rows", None)
        it.pop("target_rows", None)
        it.pop("refused", None)
    return items


def run_product(count: int, seed: int, workers: int, engines: tuple[str, ...] | None = None,
                sources: tuple[str, ...] = SOURCES, chunk: int = 200) -> list[dict]:
    if engines is None:
        engines = tuple(e for e in base.ENGINES if e != "postgres" or base.postgres_available())
    words = type_words(engines)
    jobs = []
    for source in sources:
        if source != "mysql" and source not in engines:
            continue
        targets = [t for t in engines if t != source]
        exprs = sample(source, words[source], count, seed)
        for i in range(0, len(exprs), chunk):
            jobs.append((source, targets, exprs[i:i + chunk]))
    items: list[dict] = []
    if workers <= 1:
        for job in jobs:
            items.extend(judge_chunk(job))
    else:
        with ProcessPoolExecutor(max_workers=workers) as pool:
            for got in pool.map(judge_chunk, jobs):
                items.extend(got)
    return items


def judge_items(rows: list[dict], engines: tuple[str, ...]) -> list[dict]:
    """Judge given items again (a TSV's rows, each with its expression's node), on the targets here."""
    out = []
    by_source = collections.defaultdict(list)
    for r in rows:
        by_source[r["source"]].append(r)
    for source, mine in sorted(by_source.items()):
        if source != "mysql" and source not in engines:
            continue
        for target in sorted({r["target"] for r in mine} & set(engines)):
            exprs = [{k: r[k] for k in EXPR_FIELDS} | {"node": ast.literal_eval(r["node"])}
                     for r in mine if r["target"] == target]
            out.extend(judge_chunk((source, [target], exprs)))
    return out


EXPR_FIELDS = ["family", "form", "word", "word_type", "kind", "partner", "sql"]
TSV_FIELDS = ["source", "target", "outcome"] + EXPR_FIELDS + ["written", "detail", "node"]


def _clean(v) -> str:
    return str(v).replace("\t", " ").replace("\n", " ")


def write_tsv(items: list[dict], path: str) -> None:
    with open(path, "w") as f:
        f.write("\t".join(TSV_FIELDS) + "\n")
        for it in sorted(items, key=lambda it: (it["source"], it["target"], it["sql"])):
            f.write("\t".join(_clean(it.get(k, "")) for k in TSV_FIELDS) + "\n")


def read_tsv(path: str) -> list[dict]:
    with open(path) as f:
        header = f.readline().rstrip("\n").split("\t")
        return [dict(zip(header, line.rstrip("\n").split("\t"))) for line in f if line.strip()]


OUTCOMES = ("same", "different", "different, documented", "refused", "needless refusal", "target error",
            "unjudged")


def summary(items: list[dict]) -> str:
    lines = []
    totals = collections.Counter(it["outcome"] for it in items)
    judged = sum(n for o, n in totals.items() if o != "unjudged")
    lines.append(f"items: {judged} judged ({totals['unjudged']} mysql items unjudged)")
    head = "%-22s %7s %7s %7s %7s %7s %7s %7s %7s" % ("", "items", "same", "diff", "doc", "refused", "needless",
                                                      "t.err", "unjudg")
    for title, key in (("direction", lambda it: f"{it['source']} -> {it['target']}"),
                       ("family", lambda it: it["family"])):
        lines.append("")
        lines.append(head.replace("%-22s" % "", "%-22s" % title, 1))
        by = collections.defaultdict(collections.Counter)
        for it in items:
            by[key(it)][it["outcome"]] += 1
        for k in sorted(by) + ["all"]:
            c = totals if k == "all" else by[k]
            n = sum(v for o, v in c.items() if o != "unjudged")
            lines.append("%-22s %7d %7d %7d %7d %7d %7d %7d %7d" % (k, n, *(c.get(o, 0) for o in OUTCOMES)))
    refusals = totals["refused"] + totals["needless refusal"]
    if refusals:
        lines.append(f"\nneedless refusals: {totals['needless refusal']} of {refusals} refusals "
                     f"({100 * totals['needless refusal'] / refusals:.0f} %)")
    return "\n".join(lines)


def word_class(word_type: str) -> str:
    """The class of a word's type on the source engine: integer, 4- or 8-byte float, decimal, text, ..."""
    t = word_type.lower()
    if not t:
        return "no cast"
    if t in ("float", "real") or t.startswith("float("):
        return "float4" if t != "real" or word_type == "real" else "float8"
    if t in ("double", "double precision") or word_type == "REAL":
        return "float8"
    if "int" in t or t in ("signed", "unsigned"):
        return "integer " + word_type
    if t.startswith(("decimal", "numeric")):
        return "decimal" if word_type != "NUMERIC" else "numeric affinity"
    if "char" in t or t == "text":
        return "text"
    if t in ("blob", "bytea", "binary"):
        return "bytes"
    if t.startswith("bool"):
        return "boolean"
    if t.startswith(("date", "time", "interval", "year")):
        return "time"
    return "other " + word_type


def group_key(it: dict) -> str:
    return f"{it['source']} -> {it['target']} | {it['form']} | {word_class(it['word_type'])}"


def pattern_key(it: dict) -> str:
    y = f", y {it['partner']}" if it["partner"] else ""
    return f"{it['form']} | {word_class(it['word_type'])} | x {it['kind']}{y}"


def family_key(it: dict) -> str:
    return f"{it['source']} -> {it['target']} | {it['family']} | {word_class(it['word_type']).split(' ')[0]}"


def message_key(it: dict) -> str:
    """The refusal's or the error's words, without the places and names it quotes."""
    text = re.sub(r" at (bytes \d+\.\.\d+|character \d+)", "", it["detail"])
    text = re.sub(r"`[^`]*`|\"[^\"]*\"|'[^']*'", "…", text)
    text = re.sub(r"name \S+ does", "name … does", text)
    return f"{it['source']} -> {it['target']} | {text[:110]}"


def groups(items: list[dict], outcomes=("different", "needless refusal", "target error"), top: int = 60,
           examples: int = 2) -> str:
    """The largest groups of each outcome, by direction, form and type word, and by form and value kinds."""
    out = []
    for outcome in outcomes:
        mine = [it for it in items if it["outcome"] == outcome]
        out.append(f"==== {outcome}: {len(mine)} items")
        keys = [("by direction | family | class of the type cast to (on the source engine)", family_key),
                ("by direction | form | class", group_key),
                ("by form | class | kinds of the values, every direction", pattern_key)]
        if outcome != "different":
            keys.insert(0, ("by direction | the refusal's or the error's words", message_key))
        for title, key in keys:
            out.append(f"-- {title}")
            by = collections.defaultdict(list)
            for it in mine:
                by[key(it)].append(it)
            for k, its in sorted(by.items(), key=lambda kv: (-len(kv[1]), kv[0]))[:top]:
                out.append(f"{len(its):6d}  {k}")
                for it in its[:examples]:
                    out.append(f"          {it['sql']}")
                    if it["written"]:
                        out.append(f"            -> {it['written']}")
                    out.append(f"            {it['detail'][:200]}")
        out.append("")
    return "\n".join(out)


def compare(old_path: str, new_path: str) -> str:
    """The items right ("same") in the old run and not in the new one, grouped, and the moves between outcomes."""
    old = {(r["source"], r["target"], r["sql"]): r for r in read_tsv(old_path)}
    new = {(r["source"], r["target"], r["sql"]): r for r in read_tsv(new_path)}
    moves = collections.Counter((old[k]["outcome"], new[k]["outcome"]) for k in old.keys() & new.keys())
    lines = [f"items in both: {len(old.keys() & new.keys())} (only old {len(old.keys() - new.keys())}, "
             f"only new {len(new.keys() - old.keys())})", "", "moves (old -> new):"]
    for (a, b), n in sorted(moves.items(), key=lambda kv: -kv[1]):
        if a != b:
            lines.append(f"  {n:6d}  {a} -> {b}")
    lost = [new[k] for k in sorted(old.keys() & new.keys())
            if old[k]["outcome"] == "same" and new[k]["outcome"] != "same"]
    lines.append(f"\nright in the old run and not now: {len(lost)}")
    lines.append(groups(lost, outcomes=("different", "different, documented", "refused", "needless refusal",
                                        "target error"), top=100, examples=3))
    return "\n".join(lines)
