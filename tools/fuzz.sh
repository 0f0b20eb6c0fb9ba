#!/usr/bin/env bash
# Runs the fuzzing targets of tests/fuzz/ (atheris, libFuzzer under Python)
# against the korvel on the import path (the developer module in python/korvel
# when one is built there, else the installed package).
#   bash tools/fuzz.sh            # CI: a fixed number of inputs per target,
#   bash tools/fuzz.sh runs sql   # from the seed corpus, with seed 1
#   bash tools/fuzz.sh 3600       # a long local run: every target for an hour
#   bash tools/fuzz.sh 3600 sql   # ... or one target
#   KORVEL_FUZZ_SANITIZED=1 bash tools/fuzz.sh   # against the sanitizer build
#   KORVEL_FUZZ_SEED=0 bash tools/fuzz.sh 600     # a fresh random seed (CI uses seed 1, so a
#                                                 # CI run can be replayed here)
# The CI run is fixed in work, not in time: with a time budget a slow machine
# would run fewer inputs, and an input that is slow only there would fail the
# build there alone. Each target's count takes about a minute here.
# A crash, a hang (one input over 20 s), memory past 4 GB or an exception
# other than korvel's own errors and NotImplementedError stops the run with
# the input that caused it written to build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-runs}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(sql nesting document deep_document)
if [ "$mode" != runs ] && ! [[ "$mode" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh [runs | SECONDS] [target...]" >&2
  exit 2
fi

# Inputs per target in the CI run.
declare -A RUNS=([sql]=300000 [nesting]=150000 [document]=2500 [deep_document]=5000)

python -c "import atheris" 2>/dev/null || python -m pip install -q atheris
if [ "${KORVEL_FUZZ_SANITIZED:-0}" = 1 ]; then
  # The module of tools/sanitize.sh (build/asan), so that a memory error or
  # undefined behaviour stops the run too.
  export PYTHONPATH="$PWD/build/asan/python" ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LD_PRELOAD="$(g++ -print-file-name=libasan.so) $(g++ -print-file-name=libubsan.so)"
elif compgen -G "python/korvel/_native*.so" >/dev/null; then
  export PYTHONPATH="$PWD/python${PYTHONPATH:+:$PYTHONPATH}"
fi

for t in "${targets[@]}"; do
  work=build/fuzz/$t
  if [ "$mode" = runs ]; then
    # The same inputs every time: the seed corpus alone, not what earlier
    # runs added to it.
    rm -rf "$work/corpus"
    budget=(-runs="${RUNS[$t]}")
    echo "+ fuzz $t for ${RUNS[$t]} inputs"
  else
    budget=(-max_total_time="$mode")
    echo "+ fuzz $t for ${mode}s"
  fi
  mkdir -p "$work/corpus" "$work/artifacts"
  # The seed corpus: every statement of tests/fuzz/corpus/seeds.tsv, as the
  # target's input bytes (dialect byte, function byte, target byte, option
  # byte, SQL).
  python tests/fuzz/seed.py "$t" "$work/corpus"
  python "tests/fuzz/fuzz_$t.py" "$work/corpus" "${budget[@]}" -seed="${KORVEL_FUZZ_SEED:-1}" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 2>&1 | tail -n 15
done
