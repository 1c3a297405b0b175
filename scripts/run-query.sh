#!/usr/bin/env bash
# The driver at work, in one command on a fresh Debian 12 machine: installs the
# dependencies (s3rver among them), builds libzorbelodbc.so, starts the local
# emulator of the service with s3rver beside it, registers the driver and a data
# source with unixODBC in a private folder, and runs a query through isql. The
# service writes the query's result as files into S3 (s3rver), and the driver
# reads them from there through the emulator's route that checks every request's
# signature, as it reads a real account's results from Amazon S3.
#   scripts/run-query.sh ["SQL"]        (default: a small query of the emulator)
#   KELVRA_BUILD_DIR=dir                 the build tree (default: build)
#   KELVRA_JOBS=N                        compile jobs (default: every core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sql=${1:-"SELECT 1 AS one, 'hello' AS greeting"}
build=${KELVRA_BUILD_DIR:-$root/build}
jobs=${KELVRA_JOBS:-$(nproc)}
work=$build/run-query

"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DKELVRA_BUILD_BENCHMARKS=OFF >"$build.configure.log" 2>&1 ||
  { tail -20 "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target zorbelodbc >"$build.build.log" 2>&1 ||
  { tail -30 "$build.build.log"; exit 1; }

mkdir -p "$work/etc" "$work/home"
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
echo "$sql" | isql -v -b zorbel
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
