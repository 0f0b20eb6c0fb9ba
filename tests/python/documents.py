"""Helpers of the document tests: the node ids a parse document carries, and
a document edited by hand the way a caller may edit one before reading it
back."""

import json

from helpers import load_document


def node_ids(document):
    """Every node id of the document's statements, in document order."""
    ids = []

    def walk(value):
        if isinstance(value, dict):
            meta = value.get("meta")
            if isinstance(meta, dict) and "node_id" in meta:
                ids.append(meta["node_id"])
            for key, member in value.items():
                if key != "meta":
                    walk(member)
        elif isinstance(value, list):
            for member in value:
                walk(member)

    walk(load_document(document)["statements"])
    return ids


def edit_document(document, edit):
    """The document with `edit` applied to its list of statements."""
    doc = load_document(document)
    edit(doc["statements"])
    return json.dumps(doc)
