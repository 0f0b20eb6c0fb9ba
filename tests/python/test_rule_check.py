"""A grammar table and its statement rule rows are held to each other when the table compiles: a copy of the
postgres table with one slot left out that a row reaches, or with a slot filled that no row of its lists reaches,
does not compile, and the compiler names the slot. A slot added to the table's record is declared either as one
only rows reach or as one routines call, or no table compiles."""

import os
import shutil
import subprocess

import pytest

from helpers import ROOT

COMPILER = shutil.which("c++")
pytestmark = pytest.mark.skipif(COMPILER is None, reason="needs the C++ compiler the install uses")

TABLE = ROOT / "src/frontend/parser/dialects/postgres/table.cpp"
ENTRY = "  g.stmt.checkpoint = &parse_postgres_checkpoint;\n"
# The compiler runs as the build runs it: without the sanitizer runtime the sanitized run preloads.
TOOL_ENV = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS")}


@pytest.mark.parametrize(
    "entry, stop, slot",
    [
        # a row of the postgres list forwards to `checkpoint`, which the copy leaves empty
        ("", "a_rule_of_this_table_reaches_the_empty_slot", "checkpoint"),
        # VACUUM is a row of other dialects' lists only
        (ENTRY + "  g.stmt.vacuum = &parse_vacuum;\n", "the_table_fills_a_slot_none_of_its_rules_reaches", "vacuum"),
    ],
)
def test_a_table_that_disagrees_with_its_rows_does_not_compile(tmp_path, entry, stop, slot):
    text = TABLE.read_text()
    assert text.count(ENTRY) == 1
    copy = tmp_path / "table.cpp"
    copy.write_text(text.replace(ENTRY, entry))
    result = subprocess.run([COMPILER, "-std=c++23", "-fsyntax-only", f"-I{ROOT / 'src'}", str(copy)],
                            capture_output=True, text=True, env=TOOL_ENV)
    assert result.returncode != 0
    errors = [line for line in result.stderr.splitlines() if "error:" in line]
    assert errors and stop in errors[0] and f"StatementForms::{slot}]" in errors[0], result.stderr[-2000:]


FORMS = ROOT / "src/frontend/parser/grammar/statement_forms.h"
LAST_SLOT = "  const TableKeyForms* table_keys;\n"


def test_a_slot_listed_neither_as_reached_by_rows_nor_as_called_does_not_compile(tmp_path):
    # The copy of the record comes first on the include path, so the table sees a record with a new slot.
    header = tmp_path / FORMS.relative_to(ROOT / "src")
    header.parent.mkdir(parents=True)
    text = FORMS.read_text()
    assert text.count(LAST_SLOT) == 1
    header.write_text(text.replace(LAST_SLOT, LAST_SLOT + "  StmtFn ping;\n"))
    result = subprocess.run([COMPILER, "-std=c++23", "-fsyntax-only", f"-I{tmp_path}", f"-I{ROOT / 'src'}",
                             str(TABLE)], capture_output=True, text=True, env=TOOL_ENV)
    assert result.returncode != 0
    errors = [line for line in result.stderr.splitlines() if "error:" in line]
    assert errors and "listed in neither KORVEL_ROW_ONLY_SLOTS" in errors[0], result.stderr[-2000:]
