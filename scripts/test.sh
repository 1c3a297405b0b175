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
# Each build's output goes to <tree>.configure.log and <tree>.build.log beside
# the trees (build/, build-asan/, build-tsan/); only failures are shown.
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

# build_and_test <tree> [<ctest arguments>...] -- <cmake arguments>...
build_and_test() {
  local dir=$1; shift
  local ctest_args=()
  while [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  shift
  local t=$SECONDS
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  if ! cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1; then
    grep -v '^\[[0-9]*/[0-9]*\]' "$dir.build.log" | tail -n 200
    return 1
  fi
  echo "== $dir: built in $(elapsed "$t"); unit tests"
  t=$SECONDS
  ctest --test-dir "$dir" -j "$test_jobs" --output-on-failure --timeout 300 "${ctest_args[@]}"
  echo "== $dir: tested in $(elapsed "$t")"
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
