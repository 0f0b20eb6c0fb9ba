#!/usr/bin/env bash
# Runs the whole test suite: installs what it needs (pytest, pytest-xdist, hypothesis, the
# optional engine oracles, GoogleTest; the Python packages at the exact
# versions of tools/test-constraints.txt, which `python tools/test_constraints.py`
# writes anew from the installed ones), builds the C++ tests and schema_dump in
# the build folder of the install step (build/wheel, so nothing the installed
# module is made of is compiled twice), runs them, writes the files generated
# from the tree anew, then runs the Python tests against the installed package. Extra arguments go to pytest.
#   bash tools/test.sh
#   bash tools/test.sh -k round_trip
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/wheel

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "no build in $build: run the install command of README.md first" >&2
  exit 1
fi

# The pinned versions, so every machine draws the property tests' examples CI
# drew (a newer hypothesis draws others).
pins=tools/test-constraints.txt
python -m pip install -q -c "$pins" pytest pytest-xdist hypothesis
# Real engines' parsers, used as outside oracles: their tests skip when absent.
python -m pip install -q -c "$pins" pglast duckdb \
  || echo "the optional oracles (pglast, duckdb) could not be installed: their tests skip" >&2

# GoogleTest, for the C++ tests. Installed through the system's package manager
# when it is missing and we may install; otherwise one clear message, before
# anything is built.
have_gtest() {
  [ -f /usr/include/gtest/gtest.h ] || [ -f /usr/local/include/gtest/gtest.h ] ||
    { [ -n "${GTEST_ROOT:-}" ] && [ -f "$GTEST_ROOT/include/gtest/gtest.h" ]; }
}
if ! have_gtest; then
  sudo=()
  if [ "$(id -u)" != 0 ] && sudo -n true 2>/dev/null; then sudo=(sudo -n); fi
  if command -v apt-get >/dev/null && { [ "$(id -u)" = 0 ] || [ ${#sudo[@]} -gt 0 ]; }; then
    echo "+ installing GoogleTest (libgtest-dev)"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq libgtest-dev >/dev/null
  fi
  if ! have_gtest; then
    echo "GoogleTest is missing and could not be installed here: install the package libgtest-dev" \
         "(or point GTEST_ROOT at a GoogleTest installation) and run this again" >&2
    exit 1
  fi
fi

# The C++ tests and schema_dump are built beside the installed module, from
# the same objects; the install step itself builds only the module. The heavy
# compiles share the memory-sized pool of every build (cmake/compile_pools.cmake),
# which this re-configure sizes again for the machine it runs on.
cmake -S . -B "$build" -DKORVEL_BUILD_TESTS=ON >/dev/null
cmake --build "$build"
# A unit that warned left its warnings beside its object (cmake/fresh_pch.sh):
# the build has none, and a new one fails this run once the tests have run.
warned=$(find "$build" -name '*.warnings' -type f | sort)
listed=$(ctest --test-dir "$build" -N)
if ! grep -q '^Total Tests: [1-9]' <<<"$listed" || [ ! -x "$build/schema_dump" ]; then
  echo "the C++ tests or schema_dump were not built in $build although GoogleTest was found" >&2
  exit 1
fi
ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$(nproc)"
# The files written from the tree (the reader tables, the parse document's
# reference, the map of the families) are written anew from this build, so a
# node kind added to the tree needs no generator run by hand; what changed is
# named, to be committed with the change (CI fails on a committed file that is
# not what its generator writes: .ci/run).
generated=(tests/python/reader_tables docs/parse-document.md docs/parse-document docs/families.md)
before=$(git status --porcelain -- "${generated[@]}" 2>/dev/null || true)
KORVEL_SCHEMA_DUMP="$PWD/$build/schema_dump" python tools/gen_reader_tables.py --write
KORVEL_SCHEMA_DUMP="$PWD/$build/schema_dump" python tools/gen_parse_document.py >/dev/null
python tools/gen_families.py >/dev/null
after=$(git status --porcelain -- "${generated[@]}" 2>/dev/null || true)
if [ "$before" != "$after" ]; then
  echo "+ written anew from the tree (commit them with the change):"
  diff <(echo "$before") <(echo "$after") | sed -n 's/^> /    /p' || true
fi
# A PostgreSQL server of this machine's packages (Debian's postgresql), on a
# unix socket in a folder of its own, for the tests that compare transpiled
# text by value on the engines (PGHOST names it): installed where it is
# missing and we may install, stopped when the run ends. Without one those
# rows skip, saying so.
start_postgres() {
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bin" ] && command -v apt-get >/dev/null && { [ "$(id -u)" = 0 ] || [ ${#sudo[@]} -gt 0 ]; }; then
    echo "+ installing PostgreSQL (postgresql)"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq postgresql >/dev/null 2>&1 || true
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  fi
  [ -n "$bin" ] || { echo "no PostgreSQL server here: its rows skip" >&2; return 0; }
  pg_dir=$(mktemp -d)
  as=()
  # the server refuses to run as root: as the package's own user
  if [ "$(id -u)" = 0 ]; then
    id postgres >/dev/null 2>&1 || { echo "no postgres user: the PostgreSQL rows skip" >&2; return 0; }
    chown postgres "$pg_dir"
    as=(runuser -u postgres --)
  fi
  if "${as[@]}" "$bin/initdb" -D "$pg_dir/data" -A trust -U postgres >/dev/null 2>&1 &&
     "${as[@]}" "$bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/log" -w \
       -o "-k $pg_dir -c listen_addresses='' -c fsync=off" start >/dev/null 2>&1; then
    export PGHOST="$pg_dir" PGUSER=postgres PGDATABASE=postgres
    trap '"${as[@]}" "$bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1; rm -rf "$pg_dir"' EXIT
    echo "+ a PostgreSQL server on $pg_dir"
  else
    echo "the PostgreSQL server did not start (its log: $pg_dir/log): its rows skip" >&2
  fi
}
sudo=()
if [ "$(id -u)" != 0 ] && sudo -n true 2>/dev/null; then sudo=(sudo -n); fi
start_postgres

# The Python tests run on every core (pytest-xdist), one worker per 2 GB of
# available memory at most: a worker's peak over the suite is about 1.9 GB.
source tools/workers.sh
workers=$(pytest_workers 2)
echo "+ the Python tests on $workers worker(s)"
[ "$workers" = 1 ] && workers=0  # one: in this process, without a worker
# -rs: every skipped test is listed with its reason, so no part of the suite is left out unseen
status=0
KORVEL_SCHEMA_DUMP="$PWD/$build/schema_dump" python -m pytest -q -rs -n "$workers" tests/python "$@" || status=$?
if [ -n "$warned" ]; then
  echo "the build warns (the code builds without a warning; each unit's warnings are beside its object):" >&2
  while read -r f; do echo "  ${f%.warnings}:"; sed 's/^/    /' "$f"; done <<<"$warned" >&2
  exit 1
fi
exit "$status"
