#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests in an optimised build, then
# the same unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Fails on the first failure. Usage: scripts/test.sh [--no-deps]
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
