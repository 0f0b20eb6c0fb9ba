"""Long chains read back from documents whose levels take other forms from
one level to the next.

The reader of a chain keeps, for every level still open, where its record is
and the state it waits for its operand in, each state once: levels in object
or array form, their members in any order or with unknown ones among them,
cycling through more states than the reader looks back over, must read as
the document parse wrote, and a level refused deep in the chain is named by
its own record at its own place."""

import json

import pytest

import korvel

from document_forms import as_arrays, is_record, reversed_keys, rewrite, with_junk


def rotated(by):
    def form(record):
        items = list(record.items())
        return dict(items[by:] + items[:by])

    return form


def identity(record):
    return record


# More forms than the reader looks back over for a state it kept.
LEVEL_FORMS = [
    identity,
    reversed_keys,
    as_arrays,
    with_junk,
    rotated(1),
    rotated(2),
    rotated(3),
    lambda r: with_junk(reversed_keys(r)),
    lambda r: with_junk(rotated(1)(r)),
    lambda r: with_junk(rotated(2)(r)),
]


def cycled(value, counter):
    """`value` with every record in the form its place in the walk picks."""
    if isinstance(value, list):
        return [cycled(item, counter) for item in value]
    if isinstance(value, dict):
        counter[0] += 1
        form = LEVEL_FORMS[counter[0] % len(LEVEL_FORMS)]
        inner = {key: cycled(member, counter) for key, member in value.items()}
        return form(inner) if is_record(value) else inner
    return value


CHAINS = {
    "operators": ("postgres", lambda n: "SELECT a0" + "".join((" + a%d" if k % 3 else " - a%d") % k for k in range(1, n))),
    "set operations": ("postgres", lambda n: "SELECT 0" + "".join(
        (" UNION ALL SELECT %d" if k % 2 else " EXCEPT SELECT %d") % k for k in range(1, n))),
    "subscripts": ("postgres", lambda n: "SELECT a" + "".join("[%d]" % k for k in range(1, n))),
    "casts": ("postgres", lambda n: "SELECT a" + "::INT" * n),
    "method calls": ("duckdb", lambda n: "SELECT x" + ".upper()" * n),
    "nested calls": ("postgres", lambda n: "SELECT " + "f(" * n + "1" + ")" * n),
    # calls of one argument, held where it was read, between calls of two
    "nested calls of one and two arguments": ("postgres", lambda n: "SELECT " + "".join(
        "f(" if k % 2 else "g(" for k in range(n)) + "a" + "".join(")" if k % 2 else ", 1)" for k in reversed(range(n)))),
    # calls of one to five arguments, each argument after the first a call
    # of two read after the calls inside the first are complete
    "nested calls of one to five arguments": ("postgres", lambda n: "SELECT " + "".join(
        "f%d(" % (k % 5) for k in range(n)) + "a" + "".join(
        "".join(", g(b%d, %d)" % (k, j) for j in range(k % 5)) + ")" for k in reversed(range(n)))),
}
# method calls nest five JSON values a level; nested calls past the parser's
# default limit are the deep test's
LINKS = {"method calls": 50, "nested calls": 40, "nested calls of one and two arguments": 40,
         "nested calls of one to five arguments": 40}


@pytest.mark.parametrize("chain", sorted(CHAINS))
def test_chain_levels_in_cycling_forms_read_back(chain):
    dialect, build = CHAINS[chain]
    sql = build(LINKS.get(chain, 120))
    document = korvel.parse(sql, dialect)
    expected = korvel.render_sql(sql, dialect)
    assert korvel.render_document(document, dialect) == expected
    doc = json.loads(document)
    doc["statements"] = cycled(doc["statements"], [0])
    assert korvel.render_document(json.dumps(doc), dialect) == expected


MARK = "@@cut@@"


def operand_path(variant):
    """The payload of a link, and the link below it, in array form."""
    if variant == "Subscript":
        return lambda payload: payload[0], lambda record: record[0]
    return lambda payload: payload, lambda record: record[0]


def document_cut_at(sql, level, variant, record_level):
    """parse's document of `sql` in array form, the last member of the
    chain's link `level` from the top left out (of its record on the way to
    the operand when `record_level`), and where the `]` then stands."""
    doc = json.loads(korvel.parse(sql, "postgres"))
    doc["statements"] = rewrite(doc["statements"], as_arrays)
    node = doc["statements"][0]["Query"][0][1]["Select"][0][2][0]["Expr"][0]
    record_of, below = operand_path(variant)
    for _ in range(level):
        node = below(record_of(node[variant]))
    cut = record_of(node[variant]) if record_level else node[variant]
    cut[-1] = MARK
    text = json.dumps(doc, separators=(",", ":"))
    at = text.index(',"%s"' % MARK)
    return text.replace(',"%s"' % MARK, ""), at + 1


@pytest.mark.parametrize("level", [0, 1, 70, 148])
@pytest.mark.parametrize(
    "variant, record_level, sql, message",
    [
        ("BinaryOp", False, "SELECT a0" + "".join(" + a%d" % k for k in range(1, 150)),
         "invalid length 3, expected struct variant Expr::BinaryOp with 4 elements"),
        ("Subscript", False, "SELECT a" + "".join("[%d]" % k for k in range(1, 150)),
         "invalid length 1, expected struct variant Expr::Subscript with 2 elements"),
        ("Subscript", True, "SELECT a" + "".join("[%d]" % k for k in range(1, 150)),
         "invalid length 5, expected struct SubscriptExpr with 6 elements"),
    ],
    ids=["operator link", "postfix link", "postfix link's record"],
)
def test_a_level_refused_deep_in_a_chain_names_its_record(level, variant, record_level, sql, message):
    text, column = document_cut_at(sql, level, variant, record_level)
    with pytest.raises(korvel.SerializationError) as err:
        korvel.render_document(text, "postgres")
    assert str(err.value) == "failed to deserialize parse document: %s at line 1 column %d" % (message, column)


NESTED_CALLS = "SELECT " + "f(" * 150 + "1" + ")" * 150


@pytest.mark.parametrize("level", [0, 1, 2, 70, 148, 149])
def test_a_call_argument_refused_deep_in_nested_calls_names_its_place(level):
    # the way down a call goes through its argument list: each level waits in
    # its list at the argument the level above it is
    doc = json.loads(korvel.parse(NESTED_CALLS, "postgres", recursion_limit=1000))
    node = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"][0]["Expr"]["expr"]
    for _ in range(level):
        node = node["Function"]["call"]["args"][0]["value"]
    node["Function"]["call"]["args"][0]["meta"] = MARK
    text = json.dumps(doc, separators=(",", ":"))
    cut = ',"meta":"%s"' % MARK
    at = text.index(cut)
    with pytest.raises(korvel.SerializationError) as err:
        korvel.render_document(text.replace(cut, ""), "postgres")
    assert str(err.value) == "failed to deserialize parse document: missing field `meta` at line 1 column %d" % (at + 1)
