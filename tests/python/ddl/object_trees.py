"""Helpers of the tests of views, indexes, DROP and the other object
statements: the squeezed payload of a statement, and the shared DDL helpers.
"""



from ddl_trees import assert_renders, by_id  # noqa: F401
from query_trees import error, statements  # noqa: F401


def payload(sql, dialect="lenient"):
    """The statement's variant name and its payload record (or the variant itself when it has none)."""
    (stmt,) = statements(sql, dialect)
    ((variant, body),) = stmt.items()
    records = [v for k, v in body.items() if k != "meta"]
    return variant, records[0] if len(records) == 1 and isinstance(records[0], dict) else body


def names(name_list):
    """Object names as the lists of their parts' symbols."""
    return [[part["sym"] for part in name] for name in name_list]
