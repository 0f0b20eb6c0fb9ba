"""Comparing parse documents apart from what canonical rendering may change:
spans, node ids, symbol numbering and the source spellings it writes one way.
Shared by the round-trip, transpile-fidelity and transpile-property tests."""

import korvel
from helpers import keyword_texts, load_document, statement_rows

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


def comparable(document):
    """The statements of a parse document with positions, ids, symbol
    numbers and canonical spellings taken out."""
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
        if isinstance(value, str) and member in CANONICAL_VALUES:
            return CANONICAL_VALUES[member].get(value, value)
        return value

    return strip(doc["statements"])


def writes_nothing(document, text):
    """When `text`, written from `document`, holds nothing but blanks: the printers of
    the document's statements, named as the fault; else ""."""
    if text.strip():
        return ""
    rows = statement_rows()
    named = [f"Statement::{v} ({rows[v][1] or 'render_payload'})"
             for v in dict.fromkeys(next(iter(s)) for s in load_document(document)["statements"]) if v in rows]
    return f"the printer of {', '.join(named)} writes nothing: "


def parse_or_none(sql, dialect):
    """The parse document of `sql` under `dialect`, or None when it does not parse."""
    try:
        return korvel.parse(sql, dialect=dialect)
    except (korvel.KorvelError, UnicodeError):
        return None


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
        return f"{writes_nothing(document, text)}rendered text parses to another tree: {text!r}"
    again = korvel.render_sql(text, dialect=dialect)
    if again != text:
        return f"rendering is not stable: {text!r} then {again!r}"
    from_document = korvel.render_document(document, dialect=dialect)
    if from_document != text:
        return f"render_document gives {from_document!r}, render_sql {text!r}"
    try:
        wrapped = korvel.render_sql(sql, dialect=dialect, mode="parenthesized")
    except korvel.RenderError as e:
        # a name that opens a query after `(` has no parenthesized spelling
        if "has no spelling of the name in parentheses" in str(e):
            return None
        return f"parenthesized mode refuses: {e}"
    reparsed = parse_or_none(wrapped, dialect)
    if reparsed is None or comparable(reparsed) != tree:
        return f"parenthesized text does not read back as the same tree: {wrapped!r}"
    return None


def transpile_fault(sql, document, source, target):
    """None when transpiling `sql` (whose parse document under `source` is
    `document`) to `target` is refused with RenderError, or gives text that
    the target reads and renders as it stands, and that render_document of
    the document for the target gives too; else a description of the fault.
    Whether the target reads the text with the source's meaning is the
    library's own read-back check, which transpile and render_document take
    by their two ways (statement by statement, and the whole document): they
    must agree. Within one dialect the text also reads back as the tree of
    `sql`, and the check refuses no text that does."""
    try:
        text = korvel.transpile(sql, source_dialect=source, target_dialect=target)
    except korvel.RenderError as e:
        text, refused = None, str(e)
    try:
        from_document = korvel.render_document(document, dialect=target)
    except korvel.RenderError as e:
        from_document = None
        if text is not None:
            return f"render_document refuses what transpile writes as {text!r}: {e}"
    if text is None:
        if source != target:
            if from_document is not None:
                return f"render_document gives {from_document!r} where transpile refuses: {refused}"
            return None
        # within one dialect the check refuses nothing that reads back as
        # the same tree (a document of its own dialect goes unchecked)
        reparsed = from_document and parse_or_none(from_document, source)
        if reparsed is not None and comparable(reparsed) == comparable(document):
            return f"transpile refuses {from_document!r}, which reads back as the tree: {refused}"
        return None
    if from_document != text:
        return f"render_document gives {from_document!r}, transpile {text!r}"
    reparsed = parse_or_none(text, target)
    if reparsed is None:
        return f"transpiled text does not parse in {target}: {text!r}"
    if source == target and comparable(reparsed) != comparable(document):
        return f"transpiled text parses to another tree: {text!r}"
    again = korvel.render_sql(text, dialect=target)
    if again != text:
        return f"{target} renders the transpiled text {text!r} as {again!r}"
    return None


def assert_reading_kept(sql, dialect, rendered, formatted=None):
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
