#!/usr/bin/env bash
# The driver at work, in one command on a fresh Debian 12 machine: installs the
# dependencies (s3rver among them), builds libzorbelodbc.so, starts the local
# emulator of the service with s3rver beside it, registers the driver and a data
# source with unixODBC in a private folder, and runs a query through isql. The
# service writes the query's result as files into S3 (s3rver), and the driver
# reads them from there through the emulator's route that checks every request's
# signature, as it reads a real account's results from Amazon S3.
#   scripts/run-query.sh [--no-deps] ["SQL"]   (default: a small query of the emulator)
#   --no-deps                            do not run scripts/setup-deps.sh first
#   KELVRA_BUILD_DIR=dir                 the build tree (default: build)
#   KELVRA_JOBS=N                        compile jobs (default: every core)
# Exits with 1 when the query fails (isql itself exits with 0 then).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=yes
if [ "${1:-}" = "--no-deps" ]; then
  deps=no
  shift
fi
sql=${1:-"SELECT 1 AS one, 'hello' AS greeting"}
build=${KELVRA_BUILD_DIR:-$root/build}
jobs=${KELVRA_JOBS:-$(nproc)}
work=$build/run-query

# ninja's "[done/total]" lines as one line that counts up on a terminal, or a
# line per tenth of the steps in a log.
show_progress() {
  awk -v tty="$([ -t 1 ] && echo 1 || echo 0)" '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), step, "/")
      if (tty) {
        printf "\r  step %d of %d", step[1], step[2]
        counted = 1
      } else if (int(10 * step[1] / step[2]) > tenth) {
        tenth = int(10 * step[1] / step[2])
        printf "  step %d of %d\n", step[1], step[2]
      }
      fflush()
    }
    END { if (counted) printf "\n" }'
}

[ "$deps" = no ] || "$root/scripts/setup-deps.sh"
mkdir -p "$work/etc" "$work/home"
# A tree configured before (by scripts/test.sh, say) keeps its own options.
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DKELVRA_BUILD_BENCHMARKS=OFF >"$work/configure.log" 2>&1 ||
    { tail -20 "$work/configure.log"; exit 1; }
fi
if [ ! -f "$build/src/driver/libzorbelodbc.so" ]; then
  # About seven minutes of one core's compiling, a minute of it in steps that
  # cannot run side by side.
  echo "Building libzorbelodbc.so in $build with $jobs jobs: about $((1 + (7 + jobs - 1) / jobs)) minutes" \
       "the first time, seconds after that (log: $work/build.log)"
fi
cmake --build "$build" -j "$jobs" --target zorbelodbc 2>&1 | tee "$work/build.log" | show_progress ||
  { grep -v '^\[[0-9]*/[0-9]*\]' "$work/build.log" | tail -30; exit 1; }

"$root/tests/emulator/emulatorctl.sh" start "$work/emulator"
trap '"$root/tests/emulator/emulatorctl.sh" stop "$work/emulator"' EXIT
state=$work/emulator/state.json
read -r port https_port stores < <(/usr/bin/python3 -c '
import json, sys
state = json.load(open(sys.argv[1]))
print(state["http_port"], state["https_port"], "yes" if state.get("stores") else "no")' "$state")
if [ "$stores" != yes ]; then
  echo "s3rver is not installed in node_modules/ (scripts/npm-peers.sh installs it)" >&2
  exit 1
fi
# An account whose results the service writes to S3: its bucket, its storage
# location there and the key pair it hands the driver.
/usr/bin/python3 - "$port" <<'PY'
import json, sys, urllib.request
opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))

def post(path, value):
    request = urllib.request.Request("http://127.0.0.1:%s/__control/%s" % (sys.argv[1], path),
                                     data=json.dumps(value).encode(), method="POST")
    opener.open(request, timeout=30).read()

post("s3/objects", {"bucket": "run-query", "objects": []})
post("accounts", {"token": "run-query", "provider": "aws", "storage_location": "run-query/results/",
                  "s3": {"fixed": {"id": "AKRUNQUERY", "secret": "run-query-secret"}}})
PY

: >"$work/etc/odbcinst.ini"
: >"$work/etc/odbc.ini"
cat >"$work/driver.ini" <<INI
[ZorbelODBC]
Description = The Zorbel ODBC driver
Driver = $build/src/driver/libzorbelodbc.so
Threading = 0
DontDLClose = 1
INI
cat >"$work/source.ini" <<INI
[zorbel]
Driver = ZorbelODBC
Description = The local emulator of the service
DSI = Presto
APITOKEN = run-query
CLUSTER_LABEL = default
ENDPOINT = http://127.0.0.1:$port/
USE_S3 = true
INI
# The S3 endpoint is the emulator's signature-checking route to s3rver, over
# HTTPS with the emulator's test CA.
cat >"$work/zorbel.ini" <<INI
[Driver]
ErrorMessagesPath=$root/resources/messages/
CAFile=$work/emulator/ca.pem
S3Endpoint=https://127.0.0.1:$https_port/__s3/
INI
export ODBCSYSINI=$work/etc HOME=$work/home KELVRAINI=$work/zorbel.ini
unset ODBCINI ODBCINSTINI
odbcinst -i -d -f "$work/driver.ini" >/dev/null
odbcinst -i -s -l -f "$work/source.ini" >/dev/null

echo "isql -v zorbel: $sql"
status=0
echo "$sql" | isql -v -b zorbel 2>"$work/isql.err" || status=$?
cat "$work/isql.err" >&2
# isql -b exits with 0 when a statement fails: its "[ISQL]ERROR" line tells.
if [ "$status" -ne 0 ] || grep -q '^\[ISQL\]ERROR' "$work/isql.err"; then
  echo "The query failed: the driver's message is above." >&2
  exit 1
fi
# Where the rows came from: the account's requests to S3.
/usr/bin/python3 - "$port" <<'PY'
import json, sys, urllib.request
opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
url = "http://127.0.0.1:%s/__control/accounts/run-query/requests" % sys.argv[1]
gets = [r for r in json.loads(opener.open(url, timeout=30).read())
        if r["path"].startswith("/__s3/") and r["method"] == "GET"]
listings = [r for r in gets if r["query"]]
reads = [r for r in gets if not r["query"]]
files = sorted(set("s3://" + r["path"][len("/__s3/"):] for r in reads))
print("Read from S3 (s3rver, every request signed): %d listing(s), %d ranged read(s) of %s"
      % (len(listings), len(reads), ", ".join(files) or "no file"))
PY
