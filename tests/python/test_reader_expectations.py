"""Every text the document reader names in a read error, against the full list.

`schema_dump --expectations` runs the generic reader on inputs of the wrong
shape for every type it reads: `null` and `[]` for each record, a bare name,
a null payload and an empty array for each variant, `null` for each plain
value and list. The expected halves of the messages it raises must be exactly
the reader's list (reader_tables/expectation_texts.json): one text per
record type and per variant with members, one element-count text for each,
and the texts of plain values and of bare names. The document root and its
string-literal rules are read by hand; their texts come from render_document.
"""

import collections
import re

import pytest

import korvel
from helpers import READER_TABLES as TABLES, WRITE_READER_TABLES

PREFIX = "failed to deserialize parse document: "
EXPECTED = TABLES["expectation_texts"]

INVALID_TYPE = re.compile(r"invalid type: (.*), expected (.*)")
INVALID_LENGTH = re.compile(r"invalid length 0, expected (.*) with (\d+) elements?")


def root_message(document):
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(document, "lenient")
    message = str(info.value)
    assert message.startswith(PREFIX)
    return re.sub(r" at line \d+ column \d+$", "", message[len(PREFIX):])


def root_probes():
    """The hand-read records: the document itself and one string-literal rule."""
    literal = '{"source":"","symbols":[],"string_literals":%s,"statements":[]}'
    source = '{"source":null,"symbols":[],"string_literals":[],"statements":[]}'
    return [
        {"reads": "ParsedData::source", "input": source, "message": root_message(source)},
        {"reads": "ParsedData", "input": "null", "message": root_message("null")},
        {"reads": "ParsedData", "input": "[]", "message": root_message("[]")},
        {"reads": "StringLiteralSyntax", "input": "null", "message": root_message(literal % "null")},
        {"reads": "StringLiteralSyntax", "input": "[]", "message": root_message(literal % "[]")},
    ]


def listed_type_texts():
    texts = [f"struct {name}" for name in EXPECTED["records"]]
    texts += [f"struct variant {enum}::{v}" for enum, names in EXPECTED["struct_variants"].items() for v in names]
    texts += [f"tuple variant {name}" for name in EXPECTED["tuple_variants"]]
    return sorted(texts)


def test_the_list_has_the_stated_sizes():
    sizes = EXPECTED["sizes"]
    assert len(EXPECTED["records"]) == sizes["records"]
    assert len(EXPECTED["struct_variants"]) == sizes["struct_variant_enums"]
    assert sum(map(len, EXPECTED["struct_variants"].values())) == sizes["struct_variants"]
    assert len(EXPECTED["tuple_variants"]) == sizes["tuple_variants"]
    assert sum(EXPECTED["count_texts_by_elements"].values()) == (
        sizes["records"] + sizes["struct_variants"] + sizes["tuple_variants"])


def test_every_probe_fails(reader_probes):
    assert reader_probes
    assert [p for p in reader_probes if p["message"] == "read without error"] == []


def payload_probes(reader_probes):
    """The reader_probes of a record or variant body: a null and an empty array."""
    found = [p for p in reader_probes if p["input"].endswith(("null", "[]", "null}", "[]}"))
             and not p["input"].startswith('"')]
    return [p for p in found if INVALID_TYPE.fullmatch(p["message"]) or INVALID_LENGTH.fullmatch(p["message"])]


def type_texts(reader_probes):
    texts = {}
    for p in reader_probes + root_probes():
        m = INVALID_TYPE.fullmatch(p["message"])
        if m and m.group(1) == "null" and m.group(2).startswith(("struct ", "tuple variant ")):
            texts[p["reads"]] = m.group(2)
    return texts


def count_texts(reader_probes):
    counts = {}
    for p in reader_probes + root_probes():
        m = INVALID_LENGTH.fullmatch(p["message"])
        if m and p["input"].endswith(("[]", "[]}")):
            counts[p["reads"]] = (m.group(1), int(m.group(2)), p["message"])
    return counts


def test_type_texts_are_the_full_list(reader_probes):
    assert sorted(type_texts(reader_probes).values()) == listed_type_texts(), f"run `{WRITE_READER_TABLES}`"


def test_count_texts_follow_the_type_texts(reader_probes):
    texts = type_texts(reader_probes)
    counts = count_texts(reader_probes)
    assert sorted(counts) == sorted(texts)
    for reads, (text, n, message) in counts.items():
        assert text == texts[reads], reads
        noun = "element" if n == 1 else "elements"
        assert message.endswith(f"{text} with {n} {noun}"), reads
        assert n > 0, reads


def test_count_texts_by_number_of_elements(reader_probes):
    got = collections.Counter(n for _, n, _ in count_texts(reader_probes).values())
    assert {str(n): c for n, c in sorted(got.items())} == EXPECTED["count_texts_by_elements"], (
        f"run `{WRITE_READER_TABLES}`")


def test_count_texts_agree_with_the_element_counts(reader_probes):
    counts = count_texts(reader_probes)
    listed = TABLES["element_counts"]
    assert {name: counts[name][1] if name in counts else None for name in listed} == listed, (
        f"run `{WRITE_READER_TABLES}`")


def test_plain_value_texts(reader_probes):
    texts = set()
    for p in reader_probes + root_probes():
        m = INVALID_TYPE.fullmatch(p["message"])
        if m and not m.group(2).startswith(("struct", "tuple variant", "newtype variant")):
            texts.add(m.group(2))
    assert sorted(texts) == sorted(EXPECTED["plain_values"].values()), f"run `{WRITE_READER_TABLES}`"


def test_bare_name_texts(reader_probes):
    texts = set()
    for p in reader_probes:
        m = INVALID_TYPE.fullmatch(p["message"])
        if m and m.group(1) == "unit variant":
            texts.add(m.group(2))
    assert sorted(texts) == sorted(EXPECTED["bare_names"].values()), f"run `{WRITE_READER_TABLES}`"


@pytest.mark.parametrize(("reads", "message"), [
    ("Expr::Between", "invalid type: null, expected struct variant Expr::Between"),
    ("DefaultValue", "invalid length 0, expected struct DefaultValue with 1 element"),
    ("RepetitionQuantifier::Range", "invalid length 0, expected tuple variant RepetitionQuantifier::Range with 2 elements"),
    ("Expr::Between", "invalid type: unit variant, expected struct variant"),
    ("Meta", "invalid length 0, expected struct Meta with 2 elements"),
    ("ParsedData", "invalid length 0, expected struct ParsedData with 4 elements"),
])
def test_examples(reader_probes, reads, message):
    assert message in [p["message"] for p in reader_probes + root_probes() if p["reads"] == reads]
