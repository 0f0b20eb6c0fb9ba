"""The edits tools/rebuild_cost.py measures are patches against the tree as it
is: when a file they touch moves on, the patch must move with it, or the
measurement fails only when someone next runs it."""

import shutil
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
PATCHES = sorted((ROOT / "tools" / "rebuild_cost").glob("*.patch"))


@pytest.mark.skipif(shutil.which("git") is None or not (ROOT / ".git").exists(),
                    reason="needs git and a git checkout to check the patches")
@pytest.mark.parametrize("patch", PATCHES, ids=lambda p: p.stem)
def test_the_measured_edit_applies_to_the_tree(patch):
    result = subprocess.run(["git", "apply", "--check", "--whitespace=nowarn", str(patch)], cwd=ROOT,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr


def test_every_named_edit_is_there():
    assert {p.stem for p in PATCHES} >= {"new_statement", "new_message", "render_fact"}
