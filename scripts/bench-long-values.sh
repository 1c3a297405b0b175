#!/usr/bin/env bash
# What a long value costs read with SQLGetData in pieces of 4,096 bytes,
# through unixODBC's driver manager against the local service emulator (the
# cells inline in the command's status): BM_DriverManagerLongValue of
# bench_DriverManagerFetchBench, binary cells of 1, 4 and 16 MiB read as their
# bytes (SQL_C_BINARY) and as their hexadecimal digits (SQL_C_CHAR), beside
# text cells of the same size in the same run (the baseline). Sums up the time
# per byte of each against the text's, and against its own at the smallest
# size: a cost per byte that stays flat as the cells grow.
#   scripts/bench-long-values.sh [Google Benchmark options]
#   KELVRA_BUILD_DIR=dir              an optimised tree with -DKELVRA_BUILD_BENCHMARKS=ON (default: build)
#   ZORBEL_BENCH_LONG_MIB=list        the cells' sizes in MiB (default 1,4,16)
#   ZORBEL_BENCH_LONG_ITERATIONS=n    the reads of each (default 3)
#   ZORBEL_BENCH_BASELINE=lib         another build's libzorbelodbc.so (main's, say): the same
#                                     figures once more with it, against the same emulator
#   ZORBEL_BENCH_BASELINE_MIB=list    the sizes for that driver (default: the same)
#   ZORBEL_BENCH_BASELINE_ITERATIONS=n the reads of each with that driver (default: the same)
set -euo pipefail
. "$(dirname "$0")/bench-emulator.sh" bench-long-values
rm -f "$state/this-tree.json" "$state/baseline.json"
run() {
  ZORBEL_EMULATOR_DIR=$state ZORBEL_BENCH_STORE=route "$program" --benchmark_filter='^BM_DriverManagerLongValue/' \
    --benchmark_out="$state/$1.json" --benchmark_out_format=json "${@:2}"
}
run this-tree "$@"
if [ -n "${ZORBEL_BENCH_BASELINE:-}" ]; then
  ZORBEL_BENCH_DRIVER=$ZORBEL_BENCH_BASELINE ZORBEL_BENCH_LONG_MIB=${ZORBEL_BENCH_BASELINE_MIB:-${ZORBEL_BENCH_LONG_MIB:-}} \
    ZORBEL_BENCH_LONG_ITERATIONS=${ZORBEL_BENCH_BASELINE_ITERATIONS:-${ZORBEL_BENCH_LONG_ITERATIONS:-}} run baseline "$@"
fi
for which in this-tree baseline; do
  [ -f "$state/$which.json" ] || continue
/usr/bin/python3 - "$state/$which.json" "$which" <<'PYTHON'
import json, sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]
failed = sorted({r["run_name"] for r in runs if "error_occurred" in r})
if failed:
    print("\nfailed: %s" % ", ".join(failed))
# One figure a size and kind: the median of the repetitions when there are any.
figures = {}
for r in runs:
    if "error_occurred" in r or r.get("aggregate_name", "median") != "median":
        continue
    _, mib, kind = r["run_name"].split("/")[:3]
    figures[(int(mib), r["label"])] = r
sizes = sorted({mib for mib, _ in figures})
print("\nSQLGetData in pieces of 4,096 bytes (driver: %s): ns per byte of the value, and us per call" % sys.argv[2])
for kind in ("text", "binary", "binary_as_hex"):
    line = []
    for mib in sizes:
        run = figures.get((mib, kind))
        if run is None:
            line.append("%d MiB -" % mib)
            continue
        text = figures.get((mib, "text"))
        against = "" if kind == "text" or text is None else ", %.2fx the text" % (
            run["ns_per_byte"] / text["ns_per_byte"])
        smallest = figures.get((sizes[0], kind))
        growth = "" if mib == sizes[0] or smallest is None else ", %.2fx its %d MiB" % (
            run["ns_per_byte"] / smallest["ns_per_byte"], sizes[0])
        line.append("%d MiB %.2f ns/B (%.2f us/call%s%s)" % (mib, run["ns_per_byte"], run["us_per_call"], against,
                                                          growth))
    print("  %-14s %s" % (kind, "; ".join(line)))
PYTHON
done
