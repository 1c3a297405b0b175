#!/usr/bin/env bash
# SQLColumns over every table of a Presto catalog of 1,000, 4,000 and 16,000
# tables through unixODBC's driver manager, against the same rows fetched as
# a query's result in the same run (bench/CatalogColumnsBench.cpp): starts the
# service emulator, runs the benchmark, stops the emulator, and sums up the
# driver's CPU time per table at each size, and the largest size's per table
# against the smallest's.
#   scripts/bench-catalog.sh [Google Benchmark options, e.g. --benchmark_repetitions=3]
#   KELVRA_BUILD_DIR=dir   an optimised tree configured with
#                          -DKELVRA_BUILD_BENCHMARKS=ON (default: build)
#   ZORBEL_BENCH_BASELINE=lib  another build's libzorbelodbc.so (main's, say):
#                          the catalog call runs once more with it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${KELVRA_BUILD_DIR:-$root/build}" && pwd)
program=$build/bench/bench_CatalogColumnsBench
if [ ! -x "$program" ]; then
  echo "no $program: cmake --build $build --target bench_CatalogColumnsBench" >&2
  exit 1
fi
state=$build/bench-catalog
"$root/tests/emulator/emulatorctl.sh" start "$state"
trap '"$root/tests/emulator/emulatorctl.sh" stop "$state"' EXIT
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
rm -f "$state/catalog.json" "$state/baseline.json"
ZORBEL_EMULATOR_DIR=$state "$program" --benchmark_out="$state/catalog.json" --benchmark_out_format=json "$@"
if [ -n "${ZORBEL_BENCH_BASELINE:-}" ]; then
  ZORBEL_EMULATOR_DIR=$state ZORBEL_BENCH_DRIVER=$ZORBEL_BENCH_BASELINE "$program" \
    --benchmark_filter=BM_SQLColumnsEveryTable --benchmark_out="$state/baseline.json" --benchmark_out_format=json "$@"
fi
/usr/bin/python3 - "$state/catalog.json" "$state/baseline.json" <<'SUMMARY'
import json, os, sys

def load(path):
    # One figure a benchmark and size: the median of its repetitions when there are any.
    runs = {}
    if not os.path.exists(path):
        return runs
    for run in json.load(open(path))["benchmarks"]:
        if "error_occurred" in run or run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name, size = run["run_name"].split("/")[:2]
        runs[(name, int(size))] = run["us_per_table"]
    return runs

runs, baseline = load(sys.argv[1]), load(sys.argv[2])
print("\nDriver CPU per table (us): SQLColumns over every table, and the same rows as a query's result")
sizes = sorted({size for _, size in runs})
for size in sizes:
    columns, query = runs.get(("BM_SQLColumnsEveryTable", size)), runs.get(("BM_SameRowsAsAQuery", size))
    other = baseline.get(("BM_SQLColumnsEveryTable", size))
    print("  %6d tables: SQLColumns %8.1f   query %8.1f   SQLColumns / query %.2f%s" % (
        size, columns, query, columns / query, "   baseline driver's SQLColumns %.1f" % other if other else ""))
for label, name, figures in (("SQLColumns", "BM_SQLColumnsEveryTable", runs),
                             ("query", "BM_SameRowsAsAQuery", runs),
                             ("baseline driver's SQLColumns", "BM_SQLColumnsEveryTable", baseline)):
    first, last = figures.get((name, sizes[0])), figures.get((name, sizes[-1]))
    if first and last:
        print("%s per table, %d tables against %d: %.2fx" % (label, sizes[-1], sizes[0], last / first))
SUMMARY
