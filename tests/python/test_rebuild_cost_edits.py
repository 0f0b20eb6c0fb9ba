"""The edits tools/rebuild_cost.py measures apply to the tree as it is, and
go on applying when the lines around their anchors change: a statement, text
or fact added to the tree does not collide with the edit that models it."""

import importlib.util
import re
import shutil

import pytest

from helpers import ROOT

_spec = importlib.util.spec_from_file_location("rebuild_cost_edits", ROOT / "tools" / "rebuild_cost" / "edits.py")
edits = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(edits)


def copy_of(tmp_path, name):
    """A tree holding the files edit `name` reads, as they are today."""
    touched = {step.path for step in edits.EDITS[name]} | {"src/syntax/ast/query_groups.h",
                                                           "src/syntax/ast/statement_groups.h"}
    for rel in touched:
        if (ROOT / rel).is_file():
            (tmp_path / rel).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(ROOT / rel, tmp_path / rel)
    return tmp_path


@pytest.mark.parametrize("name", sorted(edits.EDITS))
def test_the_measured_edit_applies_to_the_tree_and_reverts(name, tmp_path):
    src = copy_of(tmp_path, name)
    before = {p: p.read_bytes() for p in src.rglob("*") if p.is_file()}
    old = edits.apply(name, src)
    after = {p: p.read_bytes() for p in src.rglob("*") if p.is_file()}
    assert sorted(str(src / rel) for rel in old) == sorted(
        str(p) for p in after if before.get(p) != after[p]), "every file the edit names changes"
    edits.revert(src, old)
    assert {p: p.read_bytes() for p in src.rglob("*") if p.is_file()} == before


def test_the_statement_positions_leave_no_gap():
    positions = edits.statement_positions(ROOT)
    assert sorted(positions) == list(range(len(positions)))
    assert edits.next_statement_position(ROOT) == len(positions)


def test_the_new_statement_survives_a_real_statement_beside_it(tmp_path):
    """A statement added where real ones go (the end of its group's rows and of
    the dialect's rule list) leaves the edit applying, at the next position."""
    src = copy_of(tmp_path, "new_statement")
    groups = src / "src/syntax/ast/statement_groups.h"
    position = edits.next_statement_position(src)
    text = groups.read_text()
    # the last row of the group the edit's statement joins, whichever statement it is
    group = re.search(r"^#define KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE\(.*?[^\\]\n", text, re.M | re.S)
    last = group.start() + group.group(0).rstrip("\n").rfind(")") + 1
    groups.write_text(text[:last] + f" \\\n  S(X, a, Pong, PongStatement, pong, render_pong, {position})"
                      + text[last:])
    rules = src / "src/frontend/parser/dialects/postgres/rule_lists.h"
    listed = rules.read_text()
    end = listed.index(");", listed.index("POSTGRES_ROWS = rule_table("))
    rules.write_text(listed[:end] + ', part({{"pong", nullptr, &pong}})' + listed[end:])
    edits.apply("new_statement", src)
    assert f"S(X, a, Ping, PingStatement, ping, render_ping, {position + 1})" in groups.read_text()
    assert '"pong"' in rules.read_text() and '"ping"' in rules.read_text()


def test_a_lost_anchor_names_the_edit_the_file_and_the_pattern(tmp_path):
    src = copy_of(tmp_path, "new_message")
    catalogue = src / "src/frontend/parser/expected/utility.def"
    catalogue.write_text(catalogue.read_text().replace("KORVEL_EXPECTED(", "KORVEL_TEXT("))
    with pytest.raises(edits.EditError, match=r"new_message: src/frontend/parser/expected/utility\.def: "
                                              r"/\^KORVEL_EXPECTED\\\(/ matches no line"):
        edits.planned("new_message", src)
