"""Comparing parse documents apart from what canonical rendering may change:
spans, node ids, symbol numbering and the source spellings it writes one way.
Shared by the round-trip test and the transpile-fidelity tests."""

import korvel
from helpers import keyword_texts, load_document

# Members that only record how the source spelt something; canonical
# rendering writes one spelling for each (AS before aliases, INTEGER for INT,
# `<>` for `!=`, LEFT JOIN for LEFT OUTER JOIN, ...) and one of SHOW CHARSET
# and SHOW CHARACTER SET (a flag of the listing; the character set of a type
# is content and is kept); the noise words of transaction statements (WORK,
# TRANSACTION, SAVEPOINT), ALL [PRIVILEGES] and `=` / TO / `:=` in SET; ALTER
# TABLE always writes COLUMN and SET DATA TYPE, and a foreign key writes ON
# DELETE before ON UPDATE; TRUNCATE always writes TABLE.
# A spelling is a flag or a keyword's name: a member of one of these names that
# holds a node (the type inside Nullable(...) is "inner") is content.
SPELLINGS = {"spelling", "alias_spelling", "fetch_spelling", "inner", "outer", "block",
             "savepoint_keyword", "privileges_keyword", "assignment", "column_keyword", "set_data",
             "update_before_delete", "table_keyword"}
# Spelling values that sit beside real content: member -> {source: canonical}.
CANONICAL_VALUES = {
    "quote": {"UnicodeDouble": "Double"},
    "group_by_all": {"Star": "Keyword"},
    "syntax": {"CommaOffset": "LimitOffset"},
}
# Members holding a Symbol: compared by text, since numbering follows the
# order names are first met.
SYMBOL_MEMBERS = {"sym", "name", "op", "key", "text"}


# For another dialect a name quote the target does not read is written in its
# own: a name compares as delimited or not.
DELIMITED = {"Double": "Delimited", "UnicodeDouble": "Delimited", "Backtick": "Delimited", "Bracket": "Delimited"}


def comparable(document, names_by_delimiting=False):
    """The statements of a parse document with positions, ids, symbol
    numbers and canonical spellings taken out; with `names_by_delimiting`,
    an identifier's quote only as delimited or not."""
    doc = load_document(document)
    base = doc["resolver"]["dynamic_base"]
    words = keyword_texts(doc)
    names = doc["symbols"]

    def text(symbol):
        return words[symbol] if symbol < base else names[symbol - base]

    def strip(value, member=None):
        if isinstance(value, dict):
            if "NotEq" in value:
                return "NotEq"
            return {k: strip(v, k) for k, v in value.items()
                    if k != "meta" and not (k in SPELLINGS and not isinstance(v, (dict, list)))
                    and not (k == "charset" and isinstance(v, bool))}
        if isinstance(value, list):
            return [strip(v) for v in value]
        if isinstance(value, int) and not isinstance(value, bool) and member in SYMBOL_MEMBERS:
            return ("symbol", text(value))
        if isinstance(value, str) and member == "quote" and names_by_delimiting:
            return DELIMITED.get(value, value)
        if isinstance(value, str) and member in CANONICAL_VALUES:
            return CANONICAL_VALUES[member].get(value, value)
        return value

    return strip(doc["statements"])


# What transpile writes for the source's meaning where the engines read one
# text differently (each engine's documentation; the C++ tables are checked
# against these). Defaults of NULLs in ORDER BY: whether NULLs come first,
# by direction (ascending, descending).
NULLS_FIRST = {
    **dict.fromkeys(["sqlite", "mysql", "mssql", "bigquery", "hive", "databricks"], (True, False)),
    **dict.fromkeys(["postgres", "redshift", "snowflake"], (False, True)),
    **dict.fromkeys(["duckdb", "clickhouse"], (False, False)),
}
# Floating-point widths: FLOAT without and with a precision up to 24, REAL.
FLOAT_WIDTHS = {"postgres": (8, 4, 4), "mysql": (4, 4, 8), "duckdb": (4, 4, 4), "sqlite": (8, 8, 8)}
# `/` of two integers: truncated or fractional.
TRUNCATING = {"sqlite", "postgres", "mssql", "redshift"}
FRACTIONAL = {"mysql", "duckdb", "bigquery", "hive", "clickhouse", "databricks", "snowflake"}
# Targets whose ORDER BY spells no NULLS FIRST / LAST.
NO_NULL_ORDER_SPELLING = {"mysql", "mssql"}
INTEGER_TYPES = {"TinyInt", "SmallInt", "MediumInt", "Integer", "BigInt"}


def _float_width(node, dialect):
    widths = FLOAT_WIDTHS.get(dialect)
    if not widths or not isinstance(node, dict) or len(node) != 1:
        return None
    (kind, payload), = node.items()
    if kind == "Float":
        p = payload.get("precision")
        return widths[0] if p is None else (widths[1] if dialect != "sqlite" and p <= 24 else
                                            (8 if dialect != "sqlite" else widths[1]))
    if kind == "Real":
        return widths[2]
    if kind == "Double":
        return 8
    return None


def _quotient(op, dialect):
    if op == "Divide":
        return "truncated" if dialect in TRUNCATING else "fractional" if dialect in FRACTIONAL else None
    if isinstance(op, dict) and "IntegerDivide" in op and (dialect in TRUNCATING or dialect in FRACTIONAL):
        return "truncated"
    return None


def _visibly_integer(e, dialect):
    (kind, payload), = e.items()
    if kind == "Literal":
        return payload["literal"]["kind"] == "Integer"
    if kind == "Cast":
        return not payload["try_cast"] and next(iter(payload["data_type"])) in INTEGER_TYPES
    if kind == "UnaryOp":
        return payload["op"] in ("Minus", "Plus") and _visibly_integer(payload["expr"], dialect)
    if kind == "BinaryOp":
        op = payload["op"]
        integer = op in ("Plus", "Minus", "Multiply") or (isinstance(op, dict) and "Modulo" in op) \
            or _quotient(op, dialect) == "truncated"
        return integer and _visibly_integer(payload["left"], dialect) and _visibly_integer(payload["right"], dialect)
    return False


def meanings(value, dialect, target_side=False, nulls_of=None):
    """`value` (a comparable tree read in `dialect`) with what its engine means written out: a sort key's null
    order (the defaults of `nulls_of` where given), a float type's width, the quotient of a division of visible
    integers (on the target side, a division whose right operand is cast to a float is the fractional one)."""
    if isinstance(value, list):
        return [meanings(v, dialect, target_side, nulls_of) for v in value]
    if not isinstance(value, dict):
        return value
    if {"expr", "asc", "nulls_first"} <= value.keys() and value["nulls_first"] is None and not value.get("using"):
        defaults = NULLS_FIRST.get(nulls_of or dialect)
        if defaults:
            value = {**value, "nulls_first": defaults[0 if value["asc"] is not False else 1]}
    width = _float_width(value, dialect)
    if width is not None:
        return {"FloatWidth": width}
    if "BinaryOp" in value and len(value) == 1:
        b = value["BinaryOp"]
        right = b["right"]
        cast = right.get("Cast") if isinstance(right, dict) else None
        if (target_side and b["op"] == "Divide" and dialect in TRUNCATING and cast and not cast["try_cast"]
                and _float_width(cast["data_type"], dialect) and _visibly_integer(b["left"], dialect)
                and _visibly_integer(cast["expr"], dialect)):
            return {"Quotient": ["fractional", meanings(b["left"], dialect, target_side, nulls_of),
                                 meanings(cast["expr"], dialect, target_side, nulls_of)]}
        q = _quotient(b["op"], dialect)
        if q and _visibly_integer(b["left"], dialect) and _visibly_integer(b["right"], dialect):
            return {"Quotient": [q, meanings(b["left"], dialect, target_side, nulls_of),
                                 meanings(b["right"], dialect, target_side, nulls_of)]}
    return {k: meanings(v, dialect, target_side, nulls_of) for k, v in value.items()}


def _widened(value, target):
    """sqlite has one float, of 8 bytes: a 4-byte one is written as it for sqlite."""
    if target != "sqlite":
        return value
    if isinstance(value, list):
        return [_widened(v, target) for v in value]
    if isinstance(value, dict):
        if value.keys() == {"FloatWidth"}:
            return {"FloatWidth": 8}
        return {k: _widened(v, target) for k, v in value.items()}
    return value


def parse_or_none(sql, dialect):
    """The parse document of `sql` under `dialect`, or None when it does not parse."""
    try:
        return korvel.parse(sql, dialect=dialect)
    except (korvel.KorvelError, UnicodeError):
        return None


def _refuses_parenthesized_set_operand(sql):
    try:
        korvel.parse(sql, dialect="sqlite")
    except korvel.SqlParseError as e:
        return e.expected == "`SELECT`, `TABLE`, or `VALUES`"
    except korvel.KorvelError:
        return False
    return False


def round_trip_fault(sql, document, dialect):
    """None when `sql`, whose parse document under `dialect` is `document`,
    renders back faithfully, else a description of the fault."""
    try:
        text = korvel.render_sql(sql, dialect=dialect)
    except korvel.RenderError as e:
        return f"render_sql failed: {e}"
    reparsed = parse_or_none(text, dialect)
    if reparsed is None:
        return f"rendered text does not parse: {text!r}"
    tree = comparable(document)
    if comparable(reparsed) != tree:
        return f"rendered text parses to another tree: {text!r}"
    again = korvel.render_sql(text, dialect=dialect)
    if again != text:
        return f"rendering is not stable: {text!r} then {again!r}"
    from_document = korvel.render_document(document, dialect=dialect)
    if from_document != text:
        return f"render_document gives {from_document!r}, render_sql {text!r}"
    wrapped = korvel.render_sql(sql, dialect=dialect, mode="parenthesized")
    if dialect == "sqlite" and _refuses_parenthesized_set_operand(wrapped):
        return None  # sqlite reads no `( query )` as a set-operation operand
    reparsed = parse_or_none(wrapped, dialect)
    if reparsed is None or comparable(reparsed) != tree:
        return f"parenthesized text does not read back as the same tree: {wrapped!r}"
    return None


# Where the target spells a construct otherwise (transpile's target forms),
# both trees are brought to one form before they are compared. mysql: `a || b`
# is CONCAT(a, b) (a chain one call), `a ^ b` POWER(a, b); a cast to an
# integer type is one to SIGNED, to TEXT or STRING one to CHAR, to a BLOB
# one to BINARY; VALUES (...) rows are VALUES ROW(...).
_INTEGERS = {"TinyInt", "SmallInt", "MediumInt", "Integer", "BigInt"}
_OPERATOR_CALLS = {"StringConcat": "CONCAT", "Exponent": "POWER"}


def _mysql_cast_type(data_type):
    (kind, payload), = data_type.items()
    if kind in _INTEGERS or (kind == "NumericModifier" and payload["element"] is None
                             and payload["signedness"] == "Signed"):
        return "SIGNED"
    if kind == "Text" or (kind == "UserDefined" and payload["name"] == [{"sym": ("symbol", "STRING"), "quote": "None"}]):
        return {"Character": {"size": None, "charset": None}}
    if kind == "Blob":
        return {"Binary": {"size": None}}
    return data_type


def _mysql_forms(value):
    if isinstance(value, list):
        return [_mysql_forms(v) for v in value]
    if not isinstance(value, dict):
        return value
    if "BinaryOp" in value and value["BinaryOp"]["op"] in _OPERATOR_CALLS:
        op = value["BinaryOp"]["op"]
        rights, left = [value["BinaryOp"]["right"]], value["BinaryOp"]["left"]
        while op == "StringConcat" and "BinaryOp" in left and left["BinaryOp"]["op"] == op:
            rights.append(left["BinaryOp"]["right"])
            left = left["BinaryOp"]["left"]
        return ("call", _OPERATOR_CALLS[op], [_mysql_forms(v) for v in [left] + rights[::-1]])
    if "Function" in value:
        call = value["Function"]["call"]
        name = call["name"]
        if len(name) == 1 and name[0]["quote"] == "None" and str(name[0]["sym"][1]).upper() in ("CONCAT", "POWER"):
            return ("call", name[0]["sym"][1].upper(), [_mysql_forms(a["value"]) for a in call["args"]])
    if "Cast" in value:
        cast = dict(value["Cast"])
        cast["data_type"] = _mysql_cast_type(cast["data_type"])
        return {"Cast": _mysql_forms(cast)}
    return {k: _mysql_forms(v) for k, v in value.items() if k != "explicit_row"}


TARGET_FORMS = {"mysql": _mysql_forms}


def transpile_fault(sql, document, source, target):
    """None when transpiling `sql` (whose parse document under `source` is
    `document`) to `target` either gives text the target reads as the same
    tree or refuses with RenderError; else a description of the fault."""
    try:
        text = korvel.transpile(sql, source_dialect=source, target_dialect=target)
    except korvel.RenderError:
        return None
    try:
        reparsed = korvel.parse(text, dialect=target)
    except korvel.KorvelError:
        return f"transpiled text does not parse in {target}: {text!r}"
    forms = TARGET_FORMS.get(target, lambda tree: tree) if source != target else (lambda tree: tree)
    read = comparable(reparsed, True)
    meant = comparable(document, True)
    # a target that spells no NULLS FIRST / LAST keeps its own default order
    nulls_of = target if target in NO_NULL_ORDER_SPELLING else None
    if read != meant and (forms(_widened(meanings(read, target, True), target))
                          != forms(_widened(meanings(meant, source, nulls_of=nulls_of), target))):
        return f"{target} reads the transpiled text as another tree: {text!r}"
    return None


def reading_kept(sql, dialect, rendered, formatted=None):
    """Asserts that render_sql of `sql` is `rendered` (and format's output
    `formatted`, when given), and that both read back in `dialect` as the
    tree of `sql`."""
    tree = comparable(korvel.parse(sql, dialect=dialect))
    assert korvel.render_sql(sql, dialect=dialect) == rendered
    assert comparable(korvel.parse(rendered, dialect=dialect)) == tree
    assert korvel.render_sql(rendered, dialect=dialect) == rendered
    out = korvel.format(sql, dialect=dialect)
    if formatted is not None:
        assert out == formatted
    assert comparable(korvel.parse(out, dialect=dialect)) == tree
