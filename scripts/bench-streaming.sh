#!/usr/bin/env bash
# What streaming (STREAM_RESULTS=true) costs and what it brings, through
# unixODBC's driver manager against the local service emulator and s3rver (the
# emulator's S3 route), both ways in one run of bench_DriverManagerFetchBench:
# - the same staged result read through a plain connection and through a
#   streaming one (BM_DriverManagerBulkFetch, BM_DriverManagerStreamedFetch):
#   the streamed read's time against the plain one's, which it may exceed by
#   half at most;
# - a command that runs for a second and writes its rows in four files as it
#   goes (BM_DriverManagerRunningCommand), read after it and streamed: both
#   times, and when the first row came against the command's time.
# The repetitions run interleaved, so that both ways see the same machine;
# the figures are their medians.
#   scripts/bench-streaming.sh [Google Benchmark options]
#   KELVRA_BUILD_DIR=dir           an optimised tree with -DKELVRA_BUILD_BENCHMARKS=ON (default: build)
#   ZORBEL_BENCH_ROWS=list         the staged results' row counts (default 20000,1000000)
#   ZORBEL_BENCH_RUNNING_ROWS=list the running command's (default 20000)
#   ZORBEL_BENCH_CHUNK=n           the driver's download chunk (default 4 MiB)
#   ZORBEL_BENCH_REPETITIONS=n     repetitions of each (default 5)
#   ZORBEL_BENCH_BASELINE=lib      another build's libzorbelodbc.so (main's, say): the same
#                                  figures once more with it, against the same emulator
set -euo pipefail
. "$(dirname "$0")/bench-emulator.sh" bench-streaming
rm -f "$state/this-tree.json" "$state/baseline.json"
run() {
  ZORBEL_EMULATOR_DIR=$state ZORBEL_BENCH_STORE=route ZORBEL_BENCH_ROWS=${ZORBEL_BENCH_ROWS:-20000,1000000} \
    "$program" --benchmark_filter='^BM_DriverManager(BulkFetch|StreamedFetch|RunningCommand)/' \
    --benchmark_repetitions="${ZORBEL_BENCH_REPETITIONS:-5}" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out="$state/$1.json" --benchmark_out_format=json "${@:2}"
}
run this-tree "$@"
if [ -n "${ZORBEL_BENCH_BASELINE:-}" ]; then
  ZORBEL_BENCH_DRIVER=$ZORBEL_BENCH_BASELINE run baseline "$@"
fi
for which in this-tree baseline; do
  [ -f "$state/$which.json" ] || continue
/usr/bin/python3 - "$state/$which.json" "$which" <<'EOF'
import json, sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]
median = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
failed = sorted({r["run_name"] for r in runs if "error_occurred" in r})
if failed:
    print("\nfailed: %s" % ", ".join(failed))
print("\nStreamed against plain (driver: %s), medians of the run's interleaved repetitions" % sys.argv[2])
for name in sorted(median, key=lambda n: [int(p) if p.isdigit() else p for p in n.split("/")]):
    if not name.startswith("BM_DriverManagerStreamedFetch/"):
        continue
    rows = name.split("/")[1]
    plain = median.get(name.replace("StreamedFetch", "BulkFetch"))
    streamed = median[name]
    if plain:
        print("  %s rows staged: plain %.1f ms, streamed %.1f ms = %.2fx the plain read (first row %.1f ms "
              "against %.1f)" % (rows, plain["real_time"], streamed["real_time"],
                                 streamed["real_time"] / plain["real_time"], streamed["first_row_ms"],
                                 plain["first_row_ms"]))
for name in sorted(median):
    if not name.startswith("BM_DriverManagerRunningCommand/") or "/1/" not in name:
        continue
    plain, streamed = median.get(name.replace("/1/", "/0/")), median[name]
    if plain:
        print("  %s rows of a command running %.0f ms: plain %.0f ms, streamed %.0f ms = %.2fx; first row "
              "plain %.0f ms, streamed %.0f ms" % (
                  name.split("/")[1], streamed["command_ms"], plain["real_time"], streamed["real_time"],
                  streamed["real_time"] / plain["real_time"], plain["first_row_ms"], streamed["first_row_ms"]))
EOF
done
