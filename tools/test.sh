#!/usr/bin/env bash
# Runs the whole test suite: the C++ tests built beside the extension by the
# install step, then the Python tests against the installed package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/wheel
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build"
  # Without GoogleTest the configure step leaves the C++ tests out (with only
  # a warning) and ctest would find nothing to run and report success.
  listed=$(ctest --test-dir "$build" -N)
  if ! grep -q '^Total Tests: [1-9]' <<<"$listed"; then
    echo "no C++ tests were built in $build: GoogleTest (libgtest-dev) was missing when it was configured;" \
         "install libgtest-dev, remove $build and run the install command of README.md again" >&2
    exit 1
  fi
  ctest --test-dir "$build" --output-on-failure --no-tests=error
else
  echo "no C++ build in $build: run the install command of README.md first" >&2
  exit 1
fi
python -m pytest -q tests/python "$@"
