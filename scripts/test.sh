#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests in an optimised build, then
# the same unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the multi-threaded ones (CTest label "tsan") under ThreadSanitizer. Fails on
# the first failure.
#
# Usage: scripts/test.sh [--no-deps]
#   --no-deps      do not run scripts/setup-deps.sh first
#   KELVRA_JOBS=N  compile with N jobs (default: all cores)
#   KELVRA_TEST_JOBS=N  run N tests at once (default: twice the compile jobs)
#   KELVRA_PRUNE_TREES=1  empty each tree once its tests pass (the logs stay):
#                  the three trees take about 10 GB together, the largest 7 GB
# One line per tree and stage with its time; each stage's whole output goes to
# <tree>.configure.log, <tree>.build.log and <tree>.test.log beside the trees
# (build/, build-asan/, build-tsan/). Only failures are shown: the end of a
# failing build, and failing tests with their whole output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${1:-}" != "--no-deps" ]; then
  bash scripts/setup-deps.sh
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
# A test that cannot check what it is there for (a missing locale, say) fails
# here instead of skipping.
export KELVRA_TESTS_STRICT=1
jobs=${KELVRA_JOBS:-$(nproc)}
# Many tests spend much of their time waiting (on the service emulator, the
# object stores, child processes), so twice as many run as there are cores:
# on 2 cores that takes about a quarter off the sanitizer trees' test time.
test_jobs=${KELVRA_TEST_JOBS:-$((jobs * 2))}
started=$SECONDS

elapsed() {
  local s=$((SECONDS - $1))
  printf '%dm%02ds' $((s / 60)) $((s % 60))
}

# CTest's output without the lines of the tests that pass and of GoogleTest's
# disabled cases (the helper cases that other tests start in a child process,
# named Suite.Case): the failing tests with their output, whole, as they come,
# and at the end CTest's lists of them. Any other test that did not run (one
# disabled or skipped) is shown too, and a disabled one fails the stage: a
# check is never left out unseen. The stage's line waits for its result: what
# is said goes on lines of its own, after which the stage's line starts again.
show_failures() {
  awk -v stage="$1" '
    function say(line) { if (!said) { printf "\n"; said = 1 } print line; fflush() }
    END { if (said) printf "%s", stage; if (disabled) exit 1 }
    /^Test project |^Internal ctest changing into directory/ { next }
    /^ *Start +[0-9]+: / { failing = 0; next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      helper = $0 ~ /Test +#[0-9]+: [^ .]+\.[^ .]+ \.*\*+Not Run \(Disabled\)/
      disabled = disabled || ($0 ~ /Not Run \(Disabled\)/ && !helper)
      failing = $0 !~ / Passed +[0-9.]+ sec$/ && !helper
      if (failing) say($0)
      next
    }
    /^[0-9]+% tests passed, / { summary = 1; next }
    summary && /^The following tests/ { heading = $0; next }
    summary && /^\t[0-9]+ - [^ .]+\.[^ .]+ \(Disabled\)$/ { next }
    summary && /^\t/ { if (heading != "") { say(heading); heading = "" } say($0); next }
    summary { next }
    /^$/ && !failing { next }
    { say($0) }'
}

# build_and_test <tree> [<ctest arguments>...] -- <cmake arguments>...
# One line per stage with its time; the whole output of each stage goes to
# <tree>.configure.log, <tree>.build.log and <tree>.test.log.
build_and_test() {
  local dir=$1; shift
  local ctest_args=()
  while [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  shift
  local t=$SECONDS
  printf '== %s: configure and build: ' "$dir"
  if ! cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >"$dir.configure.log" 2>&1; then
    echo "FAILED to configure after $(elapsed "$t")"
    cat "$dir.configure.log"
    return 1
  fi
  if ! cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1; then
    echo "FAILED after $(elapsed "$t"); the end of $dir.build.log:"
    grep -v '^\[[0-9]*/[0-9]*\]' "$dir.build.log" | tail -n 200
    df -h . | tail -n 1 | awk '{ print "(free disk space: " $4 " of " $2 ")" }'
    return 1
  fi
  echo "built in $(elapsed "$t")"
  t=$SECONDS
  local stage="== $dir: tests: "
  printf '%s' "$stage"
  local status=0
  # The resource file bounds the tests that talk to the one service emulator
  # (tests/CMakeLists.txt).
  ctest --test-dir "$dir" -j "$test_jobs" --output-on-failure --timeout 300 \
        --resource-spec-file "$root/$dir/ctest-resources.json" "${ctest_args[@]}" 2>&1 |
    tee "$dir.test.log" | show_failures "$stage" || status=$?
  local counts
  counts=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$dir.test.log" | tail -n 1 || true)
  if [ "$status" -ne 0 ]; then
    echo "FAILED (${counts:-see $dir.test.log}) in $(elapsed "$t"); CTest's log:" \
         "$dir/Testing/Temporary/LastTest.log"
    return 1
  fi
  echo "${counts##* } passed in $(elapsed "$t")"
  if [ "${KELVRA_PRUNE_TREES:-0}" = 1 ]; then
    cmake --build "$dir" --target clean >/dev/null 2>&1 || true
  fi
}

# These trees only run tests: line tables (-g1) are all a stack trace or a
# sanitizer report needs, and cost a quarter less compile time than full -g.
lines_only=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
            -DCMAKE_C_FLAGS_DEBUG="-g1" -DCMAKE_CXX_FLAGS_DEBUG="-g1")

build_and_test build -- -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lines_only[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build_and_test build-asan -- -DCMAKE_BUILD_TYPE=Debug -DKELVRA_SANITIZE=ON -DKELVRA_BUILD_BENCHMARKS=OFF \
  "${lines_only[@]}"

# The ThreadSanitizer build holds only the test programs labelled "tsan" (see
# tests/CMakeLists.txt).
# -O1 is as good as -O2 for finding races and compiles a tenth faster.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build_and_test build-tsan -L tsan -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_TSAN=ON -DKELVRA_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"

echo "== all passed in $(elapsed "$started")"
