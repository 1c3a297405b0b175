#!/usr/bin/env bash
# The result fetch through unixODBC's driver manager, measured against the
# local service emulator and s3rver: starts the emulator, runs
# bench_DriverManagerFetchBench for each download chunk twice (through the
# emulator's S3 route, then straight from s3rver: the driver reads its store
# endpoint once per process), stops the emulator and sums the figures up
# against the run's own baseline, the bare scan-and-convert loop: rows/s of
# row arrays and of SQLGetData (and of the same per-cell loop against a
# driver that answers at once: the driver manager's floor), the ranged
# download alone, the first row against the whole fetch with the emulator's
# side of it, the growth of the resident set, the memory of two results of
# other shapes (wide rows, many columns), an inline result's rows/s and
# memory against its text, and the memory of inline results whose reply is
# just under the bound against the same bytes held once. The result files are
# staged once. The bare loop
# runs in every pass and once more at the end; the figures are held against
# its best repetition of the whole run, so a passing slowdown of the machine
# (the staging's write-back, a busy neighbour) during the bare loop does not
# flatter the driver.
#   scripts/bench-fetch.sh [Google Benchmark options, e.g. --benchmark_repetitions=3]
#   KELVRA_BUILD_DIR=dir     an optimised tree configured with
#                            -DKELVRA_BUILD_BENCHMARKS=ON (default: build)
#   ZORBEL_BENCH_ROWS=list   the row counts (default 100000,1000000; add 5000000)
#   ZORBEL_BENCH_CHUNK=list  the driver's download chunks (default 4 MiB; the
#                            service's ranges are 104857600): the results of
#                            other shapes and the inline one run with the first
#   ZORBEL_BENCH_DIRECT=0    leaves out the runs straight from s3rver
#   ZORBEL_BENCH_INLINE_ROWS=n the inline result's rows (default 400000, ~37 MB)
#   ZORBEL_BENCH_INLINE_BOUND=n the driver's MaxInlineResultSize in the run
#                            (default 67108864): two inline results whose status
#                            reply is just under it, and the same bytes held
#                            once (the memory an inline result costs)
#   ZORBEL_BENCH_BASELINE=lib another build's libzorbelodbc.so (main's, say):
#                            the inline case runs once more with it, as the
#                            run's baseline
set -euo pipefail
. "$(dirname "$0")/bench-emulator.sh" bench-fetch
IFS=, read -r -a chunks <<<"${ZORBEL_BENCH_CHUNK:-4194304}"
rm -f "$state"/route-*.json "$state"/direct-*.json "$state/baseline.json" "$state/bare-late.json"
# Every run through the route before the first straight one: that one's
# account hands out s3rver's own key id, which the route then checks.
first=1
for chunk in "${chunks[@]}"; do
  # The long values are read by scripts/bench-long-values.sh.
  filter=(--benchmark_filter=-BM_DriverManagerLongValue/)
  [ "$first" = 1 ] || filter=(--benchmark_filter='^BM_(ScanAndConvertBaseline|S3RangedDownloadOnly|DriverManagerBulkFetch|DriverManagerBulkFetchDecimalAsDouble|DriverManagerGetDataPerCell)/')
  ZORBEL_EMULATOR_DIR=$state ZORBEL_BENCH_STORE=route ZORBEL_BENCH_CHUNK=$chunk "$program" "${filter[@]}" \
    --benchmark_out="$state/route-$chunk.json" --benchmark_out_format=json "$@"
  first=0
done
if [ -n "${ZORBEL_BENCH_BASELINE:-}" ]; then
  ZORBEL_EMULATOR_DIR=$state ZORBEL_BENCH_DRIVER=$ZORBEL_BENCH_BASELINE ZORBEL_BENCH_CHUNK=${chunks[0]} "$program" \
    --benchmark_filter='DriverManagerInline(Fetch|NearBound)/' --benchmark_out="$state/baseline.json" \
    --benchmark_out_format=json "$@"
fi
if [ "${ZORBEL_BENCH_DIRECT:-1}" != 0 ]; then
  for chunk in "${chunks[@]}"; do
    ZORBEL_EMULATOR_DIR=$state ZORBEL_BENCH_STORE=direct ZORBEL_BENCH_CHUNK=$chunk "$program" \
      --benchmark_filter='^BM_(ScanAndConvertBaseline|DriverManagerBulkFetch|S3RangedDownloadOnly)/' \
      --benchmark_out="$state/direct-$chunk.json" --benchmark_out_format=json "$@"
  done
fi
ZORBEL_EMULATOR_DIR=$state ZORBEL_BENCH_STORE=route ZORBEL_BENCH_CHUNK=${chunks[0]} "$program" \
  --benchmark_filter='^BM_ScanAndConvertBaseline/' --benchmark_out="$state/bare-late.json" \
  --benchmark_out_format=json "$@"
/usr/bin/python3 - "$state" "${chunks[@]}" <<'EOF'
import json, os, sys

def load(path):
    # One figure a benchmark: the median of its repetitions when there are any
    # (with the label of its last repetition: the emulator's timeline of an
    # execution whose result files were written before).
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        runs = [r for r in json.load(f).get("benchmarks", []) if "error_occurred" not in r]
    found, labels, rates = {}, {}, {}
    for r in runs:
        name = r.get("run_name", r["name"])
        if r.get("run_type") == "aggregate":
            if r.get("aggregate_name") == "median":
                found[name] = r
        elif name not in found:
            found[name] = r
        if r.get("run_type") != "aggregate" and "items_per_second" in r:
            rates.setdefault(name, []).append(r["items_per_second"])
        if r.get("label") and r.get("run_type") != "aggregate":
            labels[name] = r["label"]
    for name, label in labels.items():
        found[name] = dict(found[name], label=label)
    for name, values in rates.items():
        found[name] = dict(found[name], rates=values)
    return found

state, chunks = sys.argv[1], sys.argv[2:]

passes = [load(os.path.join(state, file)) for file in sorted(os.listdir(state))
          if file.endswith(".json") and file.split("-")[0] in ("route", "direct", "bare")]

def bare_loop(n):
    # Every repetition of the bare loop in every pass of this run: the best one
    # is the baseline (the strictest reading of a ratio to it), and the spread
    # shows how much the machine swung meanwhile.
    name = "BM_ScanAndConvertBaseline/%d" % n
    values = [value for runs in passes for value in runs.get(name, {}).get("rates", [])]
    return (max(values), min(values), len(values)) if values else (None, None, 0)

def rate(runs, name):
    # The best repetition: the machine's swings only ever slow a run down, so
    # it is the nearest to the quiet machine the ratios are meant for.
    run = runs.get(name)
    return max(run.get("rates", [run["items_per_second"]])) if run else None

def median(runs, name):
    run = runs.get(name)
    return run["items_per_second"] if run else None
def show(value, unit=""):
    return "-" if value is None else ("%.0f%s" % (value, unit) if value >= 100 else "%.2f%s" % (value, unit))
first_route = None
for chunk in chunks:
    route = load("%s/route-%s.json" % (state, chunk))
    direct = load("%s/direct-%s.json" % (state, chunk))
    first_route = route if first_route is None else first_route
    rows = sorted({int(n.split("/")[1]) for n in route if n.startswith("BM_ScanAndConvertBaseline/")})
    print("\nSummary, download chunk %g MiB (rows/s of the best repetition, the median's beside it; each "
          "against the best bare loop of the same run)" % (
        int(chunk) / 1048576.0))
    for n in rows:
        bare, slowest, count = bare_loop(n)
        print("%d rows: bare scan-and-convert loop %s rows/s (the best of %d repetitions in this run; the slowest "
              "%s)" % (n, show(bare), count, show(slowest)))
        lines = [("row arrays, through the route", route, "BM_DriverManagerBulkFetch/%d/manual_time"),
                 ("row arrays, straight from s3rver", direct, "BM_DriverManagerBulkFetch/%d/manual_time"),
                 ("row arrays, DECIMAL as SQL_C_DOUBLE", route, "BM_DriverManagerBulkFetchDecimalAsDouble/%d/manual_time"),
                 ("SQLGetData per cell, through the route", route, "BM_DriverManagerGetDataPerCell/%d/manual_time"),
                 ("ranged download alone, through the route", route, "BM_S3RangedDownloadOnly/%d/real_time"),
                 ("ranged download alone, straight", direct, "BM_S3RangedDownloadOnly/%d/real_time")]
        arrays = rate(route, "BM_DriverManagerBulkFetch/%d/manual_time" % n)
        timelines = []
        for label, runs, name in lines:
            value = rate(runs, name % n)
            if value is None:
                continue
            extra = ""
            run = runs[name % n]
            if "first_row_ms" in run:
                whole = run["execute_ms"] + run["fetch_ms"]
                extra = ", first row %.0f ms (%.1f%% of %.0f ms), RSS growth %.1f MiB" % (
                    run["first_row_ms"], 100.0 * run["first_row_ms"] / whole, whole, run["rss_peak_MiB"])
            if "GetData" in name and arrays:
                extra += ", %.2fx the row arrays" % (value / arrays)
            print("  %-42s %10s rows/s (median %s)  %.2fx bare%s" % (
                label, show(value), show(median(runs, name % n)), value / bare if bare else 0, extra))
            if "label" in run and "emulator_ms_to_first_row" in run:
                timelines.append((label.split(", ")[1], run))
        floor = rate(route, "BM_DriverManagerFloorPerCell/%d/manual_time" % n)
        per_cell = rate(route, "BM_DriverManagerGetDataPerCell/%d/manual_time" % n)
        if floor and per_cell and arrays:
            # What a row of the per-cell loop costs in unixODBC and the loop
            # alone, against a driver that answers at once: the rest is ours.
            print("  %-42s %10s rows/s  a row of 8 calls: %.0f ns in the driver manager and the loop, %.0f ns "
                  "in this driver; a row of the arrays %.0f ns" % (
                      "driver manager's floor, the per-cell loop", show(floor), 1e9 / floor,
                      1e9 / per_cell - 1e9 / floor, 1e9 / arrays))
        for where, run in timelines:
            print("  first row, %s: the emulator served %.1f of %.1f ms; requests (ms from SQLExecDirect, "
                  "came-left): %s" % (where, run["emulator_ms_to_first_row"], run["first_row_ms"], run["label"]))
route = first_route or {}
baseline = load("%s/baseline.json" % state)
shapes = [("200 rows of one 1 MiB cell", "BM_DriverManagerShapedFetch/0/manual_time"),
          ("20,000 rows of 100 columns", "BM_DriverManagerShapedFetch/1/manual_time")]
for label, name in shapes:
    run = route.get(name)
    if run:
        print("%s, SQLGetData per cell, through the route: %s rows/s, first row %.0f ms, RSS growth %.1f MiB" % (
            label, show(run["items_per_second"]), run["first_row_ms"], run["rss_peak_MiB"]))
for label, runs in (("this tree", route), ("baseline driver", baseline)):
    for name, run in sorted(runs.items()):
        if name.startswith("BM_DriverManagerInlineFetch/"):
            print("inline result of %s rows, %.1f MiB of text, row arrays (%s): %s rows/s, RSS growth %.1f MiB = "
                  "%.2fx the text, CPU %.0f ms per 1M rows (execute %.0f ms, fetch %.0f ms)" % (
                      name.split("/")[1], run["text_MiB"], label, show(run["items_per_second"]),
                      run["rss_peak_MiB"], run["rss_per_text"], run["cpu_ms_per_1M_rows"], run["execute_ms"],
                      run["fetch_ms"]))
held = {name.split("/")[1]: run for name, run in route.items() if name.startswith("BM_InlineReplyHeldOnce/")}
for label, runs in (("this tree", route), ("baseline driver", baseline)):
    for name, run in sorted(runs.items()):
        if name.startswith("BM_DriverManagerInlineNearBound/"):
            once = held.get(name.split("/")[1])
            print("inline result near a %.0f MiB bound, %s (%s): %.0f rows in a %.1f MiB reply chunked, RSS growth "
                  "%.1f MiB = %.2fx the reply (the same bytes held once: %s), %.1f bytes a row beside the reply" % (
                      run["bound_MiB"], run["label"], label, run["rows"], run["reply_MiB"], run["rss_peak_MiB"],
                      run["rss_per_reply"], "%.2fx" % once["rss_per_reply"] if once else "-",
                      run["row_bytes_beyond_reply"]))
EOF
