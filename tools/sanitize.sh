#!/usr/bin/env bash
# Builds the C++ tests and the extension once with AddressSanitizer and
# UndefinedBehaviorSanitizer (build/asan, with ccache) and runs the C++ tests
# and the Python tests against that build. Any sanitizer report fails the run.
#   bash tools/sanitize.sh            # everything
#   bash tools/sanitize.sh -k json    # extra arguments go to pytest
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/asan
pkg=$build/python/korvel
flags="-pipe -O0 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"

# A build type of its own: only the flags above, assertions kept. -O0 keeps the
# compile affordable on a small CI machine (the tree code is template heavy).
# -pipe: the compiler hands its assembly to the assembler through a pipe, not
# a temporary file; at -O0 with the sanitizers a unit's assembly runs to tens of
# megabytes, and many parallel compiles fill a small disk's /tmp with them.
# The links pack their relative relocations (glibc 2.36 and later read them):
# the undefined-behaviour checks' records at -O0 are some ten million pointers,
# which would otherwise be a third of every binary. Whether each header
# compiles alone does not depend on these flags: the plain build of
# tools/test.sh checks it.
link="-fsanitize=address,undefined -Wl,-z,pack-relative-relocs"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DKORVEL_BUILD_TESTS=ON -DKORVEL_HEADER_CHECK=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$link" \
  -DCMAKE_SHARED_LINKER_FLAGS="$link" -DCMAKE_MODULE_LINKER_FLAGS="$link" \
  -DKORVEL_MODULE_DIR="$PWD/$pkg" ${KORVEL_COMPILE_JOBS:+-DKORVEL_COMPILE_JOBS=$KORVEL_COMPILE_JOBS} >/dev/null
cmake --build "$build"
if ! compgen -G "$build/test_*" >/dev/null; then
  echo "sanitize: the C++ tests were not built (GoogleTest missing: install libgtest-dev)" >&2
  exit 1
fi

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_stack_use_after_return=0:strict_string_checks=1:abort_on_error=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

# The Python tests load the sanitized module into an uninstrumented
# interpreter: the ASan runtime must come first, and the interpreter's own
# allocations at exit are not this project's leaks.
mkdir -p "$pkg"
cp python/korvel/*.py "$pkg/"
asan_rt=$(g++ -print-file-name=libasan.so)
ubsan_rt=$(g++ -print-file-name=libubsan.so)
# The error-cost tests hold a call's page faults and peak memory to its
# success's: under the sanitizers those are the shadow memory's and the
# quarantine's, not korvel's, so they run in the plain run only.
# The round trip of every statement of the suite in every dialect re-reads
# what the other tests already ran under the sanitizers; at -O0 it alone would
# take most of CI's time, so the sanitized run leaves it to the plain run.
# The Python tests on every core, one worker per 3 GB of available memory at
# most (a sanitized worker's peak over the suite is about 1.6 GB).
source tools/workers.sh
workers=$(pytest_workers 3)
echo "+ the sanitized Python tests on $workers worker(s)"
[ "$workers" = 1 ] && workers=0
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 LD_PRELOAD="$asan_rt $ubsan_rt" PYTHONPATH="$PWD/$build/python" \
  KORVEL_SCHEMA_DUMP="$PWD/$build/schema_dump" \
  python -m pytest -q -p no:cacheprovider -n "$workers" tests/python \
  --deselect tests/python/test_round_trip.py::test_render_round_trip_over_the_suite \
  --ignore tests/python/test_error_cost.py \
  "$@"
