"""The document reader's types against the reader's own tables.

`reader_tables/` holds, per type the reader reads: the variant names of
the enumerations (in declaration order, with the kinds of the variants that
carry members where the table gives them), the element counts that name
records and variants in "invalid length" messages, and the member lists
(order and optionality) of the records and payloads the tables spell out;
its "expectation_texts" are the reader's full list of texts, which
test_reader_expectations compares with what the reader raises.
The tree's reflection, printed by the schema_dump tool, must agree: the
reader is generated from it.
"""

import pytest

from helpers import READER_TABLES as TABLES, WRITE_READER_TABLES
from helpers import run_schema_dump, schema_dump_missing, schema_dump_path


def test_schema_dump_is_built():
    # Never a silent skip: the comparison is part of the suite. Without the
    # tool this is the one failure the reader tests give (see conftest.py).
    if schema_dump_path() is None:
        pytest.fail(schema_dump_missing(), pytrace=False)
    assert run_schema_dump()


OPTIONAL_WRAPPERS = ("optional<", "OptBox<", "OptList<")


def variant_kind(variant):
    # `Other` holds no value; the reader names it as a variant with members
    return "struct" if variant["kind"] == "uninhabited" else variant["kind"]


def members_of(schema_types, name):
    """(keys, optional keys) of a record or of a variant's payload."""
    owner, _, variant = name.partition("::")
    entry = schema_types[owner]
    if variant:
        found = [v for v in entry["variants"] if v["name"] == variant]
        assert found, f"{owner} has no variant {variant}"
        if found[0]["kind"] == "uninhabited":
            # `Other` is read by hand as the record {ext, meta}; no value reads
            return ["ext", "meta"], []
        members = found[0].get("members")
        if members is None:
            values = found[0].get("values", [])
            return [str(i) for i in range(len(values))], []
    else:
        members = entry["members"]
    keys = [m["key"] for m in members]
    optional = [m["key"] for m in members if m["type"].startswith(OPTIONAL_WRAPPERS)]
    return keys, optional


def check(section, name, got, expected):
    assert got == expected, (f"{section} {name}: the reader tables are not what the declarations give:"
                             f" run `{WRITE_READER_TABLES}`")


@pytest.mark.parametrize("enum", sorted(TABLES["variant_names"]))
def test_variant_names_and_kinds(schema_types, enum):
    table = TABLES["variant_names"][enum]
    entry = schema_types[enum]
    if entry["kind"] == "unit_enum":
        names, kinds = entry["values"], set()
    else:
        names = [v["name"] for v in entry["variants"]]
        kinds = {variant_kind(v) for v in entry["variants"] if v["kind"] != "unit"}
    check("variant_names", enum, names, table["names"])
    if table["kinds"] is None:  # the table lists the names alone
        return
    expected_kinds = set() if table["kinds"] == "none" else {k.strip() for k in table["kinds"].split(",")}
    check("variant_kinds", enum, sorted(kinds), sorted(expected_kinds))


# The document root and its string-literal rules are read by hand, outside
# the reflected tree (the root reader's tests cover their messages).
READ_BY_HAND = {"ParsedData", "StringLiteralSyntax"}


@pytest.mark.parametrize("name", sorted(TABLES["element_counts"]))
def test_element_counts(schema_types, name):
    if name in READ_BY_HAND:
        return
    keys, _ = members_of(schema_types, name)
    check("element_counts", name, len(keys), TABLES["element_counts"][name])


@pytest.mark.parametrize("name", sorted(TABLES["records"]))
def test_record_members(schema_types, name):
    if name in READ_BY_HAND:
        return
    keys, optional = members_of(schema_types, name)
    table = TABLES["records"][name]
    check("members", name, keys, table["members"])
    if table["optional"] is not None:  # null: the table lists members without optionality
        check("optional", name, optional, table["optional"])


@pytest.mark.parametrize("enum", sorted(TABLES["variants"]))
def test_payload_members(schema_types, enum):
    table = TABLES["variants"][enum]
    names = [v["name"] for v in schema_types[enum]["variants"]]
    check("variant_names", enum, names, list(table))
    for variant, spec in table.items():
        keys, optional = members_of(schema_types, f"{enum}::{variant}")
        check("members", f"{enum}::{variant}", keys, spec["members"])
        if spec["optional"] is not None:  # null: the table gives optionality elsewhere
            check("optional", f"{enum}::{variant}", optional, spec["optional"])
        if spec["count"] is not None:
            check("element_counts", f"{enum}::{variant}", len(keys), spec["count"])
