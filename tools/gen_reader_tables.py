"""Writes the reader tables, every one of which follows from the tree's declarations (tests/python/reader_tables/):
variant_names.json (every enumeration's variant names in declaration order, and the kinds of the variants that carry
members), records.json (every record's members in order, and which of them are optional), variants.json (the same
for the payload of every variant of each enumeration whose variants carry members, with its element count),
element_counts.json (the element count that names each record and each variant with members in an "invalid length"
message) and expectation_texts.json (the texts the document reader names in its read errors: one per record and per
variant with members, the element counts they are named with, and the list's sizes).

Every type, member and variant comes from schema_dump, which prints the tree's reflection; the document root and its
string-literal rules, which the reader reads by hand, and the texts of plain values and bare names, which name no
node kind, are fixed here. A test (tests/python/test_reader_tables.py) fails when the files differ from what this
script writes, so a node kind added to the tree is one `--write` away from its tables.

    python tools/gen_reader_tables.py --write     rewrite the files
    python tools/gen_reader_tables.py --check     exit 1, naming the files, when they differ

schema_dump is built beside the C++ tests (tools/find_schema_dump.py says where it is looked for); KORVEL_SCHEMA_DUMP
or --schema-dump names another.
"""

import argparse
import collections
import json
import pathlib
import subprocess
import sys

import find_schema_dump

ROOT = pathlib.Path(__file__).resolve().parents[1]
TABLES = ROOT / "tests" / "python" / "reader_tables"

# Read by hand, outside the reflected tree: the document root and its string-literal rules, with their members.
READ_BY_HAND_MEMBERS = {
    "ParsedData": ["source", "symbols", "string_literals", "statements"],
    "StringLiteralSyntax": ["escape_strings", "dollar_quoted_strings", "national_strings", "double_quoted_strings",
                            "backslash_escapes", "unicode_strings", "bit_string_literals", "blob_literals",
                            "charset_introducers", "same_line_adjacent_concat"],
}
READ_BY_HAND = {name: len(members) for name, members in READ_BY_HAND_MEMBERS.items()}
OPTIONAL_WRAPPERS = ("optional<", "OptBox<", "OptList<")
# The texts of plain values and of a bare name where a variant with members is expected.
PLAIN_VALUES = {"bool": "a boolean", "Str": "a string", "unit": "unit", "u32": "u32", "i32": "i32",
                "nonzero": "a nonzero u32", "list": "a sequence"}
BARE_NAMES = {"struct": "struct variant", "tuple": "tuple variant", "newtype": "newtype variant"}


def variant_kind(variant) -> str:
    # `Other` holds no value; the reader names it as a variant with members
    return "struct" if variant["kind"] == "uninhabited" else variant["kind"]


def element_count(variant) -> int:
    if variant["kind"] == "uninhabited":
        return 2  # read by hand as the record {ext, meta}
    if "members" in variant:
        return len(variant["members"])
    return len(variant.get("values", []))


def variant_names(types) -> dict:
    out = {}
    for t in types:
        if t["kind"] == "unit_enum":
            out[t["type"]] = {"kinds": "none", "names": t["values"]}
        elif t["kind"] == "enum":
            kinds = sorted({variant_kind(v) for v in t["variants"] if v["kind"] != "unit"})
            out[t["type"]] = {"kinds": ", ".join(kinds) or "none", "names": [v["name"] for v in t["variants"]]}
    return out


def payload(variant) -> dict:
    """The members (in order) and the optional ones of a variant's payload; a value without names is keyed by its
    position, and `Other`, which holds no value, is read by hand as the record {ext, meta}."""
    if variant["kind"] == "uninhabited":
        return {"members": ["ext", "meta"], "optional": []}
    if "members" not in variant:
        return {"members": [str(i) for i in range(len(variant.get("values", [])))], "optional": []}
    return members(variant["members"])


def members(declared) -> dict:
    return {"members": [m["key"] for m in declared],
            "optional": [m["key"] for m in declared if m["type"].startswith(OPTIONAL_WRAPPERS)]}


def carries_members(variant) -> bool:
    return variant_kind(variant) in ("struct", "tuple")


def records(types) -> dict:
    out = {name: {"members": list(keys), "optional": []} for name, keys in READ_BY_HAND_MEMBERS.items()}
    out.update((t["type"], members(t["members"])) for t in types if t["kind"] == "record")
    return dict(sorted(out.items()))


def variants(types) -> dict:
    out = {}
    for t in types:
        if t["kind"] == "enum" and any(carries_members(v) for v in t["variants"]):
            out[t["type"]] = {v["name"]: {**payload(v), "count": element_count(v)} for v in t["variants"]}
    return dict(sorted(out.items()))


def element_counts(types) -> list[dict]:
    """Per line: the records, then one line per enumeration of its variants with members."""
    lines = [dict(sorted(READ_BY_HAND.items()))]
    lines += [{t["type"]: len(t["members"])} for t in sorted(types, key=lambda t: t["type"]) if t["kind"] == "record"]
    for t in sorted(types, key=lambda t: t["type"]):
        if t["kind"] == "enum":
            counts = {f"{t['type']}::{v['name']}": element_count(v) for v in t["variants"] if carries_members(v)}
            if counts:
                lines.append(counts)
    return lines


def expectation_texts(types) -> dict:
    records = sorted([t["type"] for t in types if t["kind"] == "record"] + list(READ_BY_HAND))
    struct_variants, tuple_variants = {}, []
    counts = collections.Counter(READ_BY_HAND.values())
    counts.update(len(t["members"]) for t in types if t["kind"] == "record")
    for t in types:
        if t["kind"] != "enum":
            continue
        named = sorted(v["name"] for v in t["variants"] if variant_kind(v) == "struct")
        if named:
            struct_variants[t["type"]] = named
        tuple_variants += [f"{t['type']}::{v['name']}" for v in t["variants"] if v["kind"] == "tuple"]
        counts.update(element_count(v) for v in t["variants"] if variant_kind(v) in ("struct", "tuple"))
    return {
        "records": records,
        "struct_variants": dict(sorted(struct_variants.items())),
        "tuple_variants": sorted(tuple_variants),
        "count_texts_by_elements": {str(n): c for n, c in sorted(counts.items())},
        "plain_values": PLAIN_VALUES,
        "bare_names": BARE_NAMES,
        "sizes": {"records": len(records), "struct_variant_enums": len(struct_variants),
                  "struct_variants": sum(map(len, struct_variants.values())), "tuple_variants": len(tuple_variants)},
    }


def render(value) -> str:
    """One key a line, each value on its line."""
    lines = [f" {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}" for k, v in value.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def render_lines(lines) -> str:
    """One object: the keys of each given part on one line."""
    rows = [", ".join(f"{json.dumps(k)}: {json.dumps(v)}" for k, v in part.items()) for part in lines]
    return "{\n" + ",\n".join(f" {row}" for row in rows) + "\n}\n"


def written(types) -> dict[str, str]:
    return {"variant_names.json": render(variant_names(types)),
            "records.json": render(records(types)),
            "variants.json": render(variants(types)),
            "element_counts.json": render_lines(element_counts(types)),
            "expectation_texts.json": render(expectation_texts(types))}


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--check", action="store_true")
    ap.add_argument("--schema-dump", type=pathlib.Path, help="the schema_dump to run (default: see above)")
    args = ap.parse_args()
    tool = args.schema_dump or find_schema_dump.locate()
    if not tool.is_file():
        raise SystemExit(f"--schema-dump {tool} names no file")
    types = json.loads(subprocess.run([str(tool)], check=True, capture_output=True, text=True).stdout)
    stale = []
    for name, text in written(types).items():
        path = TABLES / name
        if args.write:
            path.write_text(text, encoding="utf-8")
        elif not path.is_file() or path.read_text(encoding="utf-8") != text:
            stale.append(name)
    for name in stale:
        print(f"{TABLES.relative_to(ROOT) / name} differs from what tools/gen_reader_tables.py --write writes")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
