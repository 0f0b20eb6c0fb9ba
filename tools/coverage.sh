#!/usr/bin/env bash
# A coverage report of the C++ code by the whole suite: what no test reaches.
# A tool for the next engineer, not a gate. Builds the C++ tests and the
# extension once with --coverage (build/coverage, -O0, with ccache), runs the
# C++ tests and the Python tests against that build, then prints, file by file
# of src/, the share of lines run and the functions and lines never run
# (tools/coverage_report.py, over gcov, which comes with gcc).
#   bash tools/coverage.sh                   # the whole suite, then the report
#   bash tools/coverage.sh -k json           # extra arguments go to pytest
#   python tools/coverage_report.py --lines  # the report again, with every uncovered line
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/coverage
pkg=$build/python/korvel

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Coverage -DKORVEL_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS="-O0 --coverage" -DCMAKE_EXE_LINKER_FLAGS="--coverage" \
  -DCMAKE_SHARED_LINKER_FLAGS="--coverage" -DCMAKE_MODULE_LINKER_FLAGS="--coverage" \
  -DKORVEL_MODULE_DIR="$PWD/$pkg" ${KORVEL_COMPILE_JOBS:+-DKORVEL_COMPILE_JOBS=$KORVEL_COMPILE_JOBS} >/dev/null
cmake --build "$build"
# counts of an earlier run would add up with this one's
find "$build" -name '*.gcda' -delete

mkdir -p "$pkg"
cp python/korvel/*.py "$pkg/"
ctest --test-dir "$build" --output-on-failure || echo "coverage: some C++ tests failed; the report counts what ran" >&2
KORVEL_SCHEMA_DUMP="$PWD/$build/schema_dump" PYTHONPATH="$PWD/$build/python" \
  python -m pytest -q -p no:cacheprovider tests/python "$@" \
  || echo "coverage: some Python tests failed; the report counts what ran" >&2
python tools/coverage_report.py --build "$build"
