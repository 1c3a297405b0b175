#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests in an optimised build, then
# the same unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the multi-threaded ones under ThreadSanitizer. Fails on the first failure. Usage: scripts/test.sh [--no-deps]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${1:-}" != "--no-deps" ]; then
  bash scripts/setup-deps.sh
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
jobs=${KELVRA_JOBS:-$(nproc)}

build_and_test() {
  local dir=$1; shift
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  if ! cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1; then
    grep -v '^\[[0-9]*/[0-9]*\]' "$dir.build.log" | tail -n 200
    return 1
  fi
  echo "== $dir: unit tests"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

mkdir -p build
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DKELVRA_SANITIZE=ON -DKELVRA_BUILD_BENCHMARKS=OFF

# The test programs whose code runs on several threads, once more under
# ThreadSanitizer (a third build, of just what they need).
tsan_tests=(test_support_threads test_support_types test_support_text test_support_conversions test_support_files
            test_dsi_core test_dsi_messages test_odbc_driver test_odbc_connection test_odbc_descriptors test_odbc_statement
            test_sqlengine_parsetree test_sqlengine_parser test_sqlengine_generator test_zorbel_dsi test_zorbel_query
            test_tools_sock test_support_step test_support_security test_dsi_memory)
echo "== build-tsan: configure and build"
cmake -S . -B build-tsan -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_TSAN=ON \
  -DKELVRA_BUILD_BENCHMARKS=OFF >build-tsan.configure.log 2>&1 || { cat build-tsan.configure.log; exit 1; }
if ! cmake --build build-tsan -j "$jobs" --target "${tsan_tests[@]}" >build-tsan.build.log 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\]' build-tsan.build.log | tail -n 200
  exit 1
fi
echo "== build-tsan: thread tests"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for t in "${tsan_tests[@]}"; do
  if ! (cd build-tsan/tests && "./$t" --gtest_brief=1 >"../$t.log" 2>&1); then
    tail -n 100 "build-tsan/$t.log"
    echo "FAILED under ThreadSanitizer: $t"
    exit 1
  fi
  echo "$t: passed"
done
