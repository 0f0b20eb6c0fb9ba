"""Rewrites of a parse document that every reader must accept: records as
arrays of their members, members in reversed order, unknown members holding
deep junk. A record is a JSON object whose keys are member names (lower
case); an enumeration value is a one-key object whose key is a variant name
(upper case), kept as it is with its payload rewritten."""

import json

from helpers import load_document

JUNK = {"x": [[[{"y": [1, 2.5, None, True, "z", {"w": []}]}]]]}


def is_record(value):
    return isinstance(value, dict) and all(key[:1].islower() for key in value)


def rewrite(value, record):
    """`value` with `record` applied to every record, innermost first."""
    if isinstance(value, list):
        return [rewrite(item, record) for item in value]
    if isinstance(value, dict):
        inner = {key: rewrite(member, record) for key, member in value.items()}
        return record(inner) if is_record(value) else inner
    return value


def as_arrays(record):
    return list(record.values())


def reversed_keys(record):
    return dict(reversed(list(record.items())))


def with_junk(record):
    out = {"zz_unknown": JUNK}
    out.update(record)
    out["aa_unknown"] = [JUNK, "Select", {"Select": None}]
    return out


FORMS = {"arrays": as_arrays, "reversed": reversed_keys, "junk": with_junk}


def rewritten_document(document, form):
    """The document with its statements rewritten by the named form."""
    doc = load_document(document)
    doc["statements"] = rewrite(doc["statements"], FORMS[form])
    return json.dumps(doc)
