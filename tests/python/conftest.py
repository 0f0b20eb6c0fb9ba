import os

import pytest

import korvel
from helpers import load_tool, run_schema_dump, schema_dump_path

# The settings of the property tests, by profile: "ci" (the default) draws a
# bounded count of examples derandomized, so a run draws the examples of the
# pinned hypothesis (tools/test-constraints.txt) and no saved example of an
# earlier run; "sweep" draws KORVEL_HYPOTHESIS_EXAMPLES of them at random
# (tools/property_sweep.py). KORVEL_HYPOTHESIS_PROFILE picks one.
try:
    from hypothesis import HealthCheck, settings
except ImportError:  # the property tests skip
    settings = None
if settings is not None:
    quiet = {"deadline": None, "database": None, "suppress_health_check": list(HealthCheck)}
    settings.register_profile("ci", max_examples=60, derandomize=True, **quiet)
    settings.register_profile("sweep", max_examples=int(os.environ.get("KORVEL_HYPOTHESIS_EXAMPLES", "20000")),
                              derandomize=False, **quiet)
    settings.load_profile(os.environ.get("KORVEL_HYPOTHESIS_PROFILE", "ci"))

# Fixtures of the tests that read the output of the schema_dump tool.
SCHEMA_DUMP_FIXTURES = {"schema_types", "reader_probes"}
SCHEMA_DUMP_CHECK = "test_schema_dump_is_built"


@pytest.fixture(scope="session")
def postgres_runs():
    """Whether the PostgreSQL server the environment names by PGHOST answers (tools/value_class_run.py)."""
    return load_tool("value_class_run").postgres_available()


@pytest.fixture(scope="session")
def native():
    return korvel._native


@pytest.fixture(scope="session")
def schema_types():
    """The tree's reflection printed by schema_dump, by type name; run once per test run."""
    return {t["type"]: t for t in run_schema_dump()}


@pytest.fixture(scope="session")
def reader_probes():
    """What the generic reader says on inputs of the wrong shape (schema_dump
    --expectations); run once per test run."""
    return run_schema_dump("--expectations")


def pytest_collection_modifyitems(config, items):
    """Without schema_dump, the reader tests that need it come down to one
    failure saying what to build, rather than one error per case."""
    needing = [item for item in items
               if item.name == SCHEMA_DUMP_CHECK or SCHEMA_DUMP_FIXTURES & set(getattr(item, "fixturenames", ()))]
    if not needing or schema_dump_path() is not None:
        return
    keep = next((item for item in needing if item.name == SCHEMA_DUMP_CHECK), needing[0])
    dropped = [item for item in needing if item is not keep]
    gone = set(map(id, dropped))
    items[:] = [item for item in items if id(item) not in gone]
    config.hook.pytest_deselected(items=dropped)
