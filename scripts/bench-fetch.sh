#!/usr/bin/env bash
# The result fetch through unixODBC's driver manager, measured against the
# local service emulator and s3rver: starts the emulator, runs
# bench_DriverManagerFetchBench (Google Benchmark options pass through), stops
# the emulator.
#   scripts/bench-fetch.sh [--benchmark_filter=...]
#   KELVRA_BUILD_DIR=dir     an optimised tree configured with
#                            -DKELVRA_BUILD_BENCHMARKS=ON (default: build)
#   ZORBEL_BENCH_CHUNK=bytes the driver's download chunk (default 4 MiB)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${KELVRA_BUILD_DIR:-$root/build}" && pwd)
program=$build/bench/bench_DriverManagerFetchBench
if [ ! -x "$program" ]; then
  echo "no $program: cmake --build $build --target bench_DriverManagerFetchBench" >&2
  exit 1
fi
state=$build/bench-fetch
"$root/tests/emulator/emulatorctl.sh" start "$state"
trap '"$root/tests/emulator/emulatorctl.sh" stop "$state"' EXIT
ZORBEL_EMULATOR_DIR=$state "$program" "$@"
