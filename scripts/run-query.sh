#!/usr/bin/env bash
# The driver at work, in one command on a fresh Debian 12 machine: installs the
# dependencies, builds libzorbelodbc.so, starts the local emulator of the
# service, registers the driver and a data source with unixODBC in a private
# folder, and runs a query through isql.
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
port=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["http_port"])' \
  "$work/emulator/state.json")
/usr/bin/python3 - "$port" <<'PY'
import sys, urllib.request
request = urllib.request.Request("http://127.0.0.1:%s/__control/accounts" % sys.argv[1],
                                 data=b'{"token": "run-query"}', method="POST")
urllib.request.build_opener(urllib.request.ProxyHandler({})).open(request, timeout=30).read()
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
USE_S3 = false
INI
cat >"$work/zorbel.ini" <<INI
[Driver]
ErrorMessagesPath=$root/resources/messages/
INI
export ODBCSYSINI=$work/etc HOME=$work/home KELVRAINI=$work/zorbel.ini
unset ODBCINI ODBCINSTINI
odbcinst -i -d -f "$work/driver.ini" >/dev/null
odbcinst -i -s -l -f "$work/source.ini" >/dev/null

echo "isql -v zorbel: $sql"
echo "$sql" | isql -v -b zorbel
