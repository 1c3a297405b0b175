#!/usr/bin/env bash
# SQLNativeSql and SQLNativeSqlW through a driver manager on a Hive and a Presto
# connection to the service emulator: each statement comes back in the engine's
# dialect (or as written when it cannot be translated), and translating submits
# no command to the service.
#   native_sql.sh CLIENT WIDTH EMULATOR-DIR   (run inside odbcenv.sh run)
set -euo pipefail
client=${1:?client}
width=${2:?width of wide text}
emulator=${3:?emulator state folder}
port=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["http_port"])' "$emulator/state.json")
# An account of its own, so that other runs' commands do not count.
token="e2e-native-sql-$width-$$"
# control METHOD PATH [BODY]: a call of the emulator's control API; prints the reply.
control() {
  /usr/bin/python3 -c '
import sys, urllib.request
port, method, path = sys.argv[1:4]
body = sys.argv[4].encode() if len(sys.argv) > 4 else None
request = urllib.request.Request("http://127.0.0.1:%s/__control/%s" % (port, path), data=body, method=method)
print(urllib.request.build_opener(urllib.request.ProxyHandler({})).open(request, timeout=30).read().decode())
' "$port" "$@"
}
control POST accounts "{\"token\": \"$token\"}" >/dev/null

native() {
  "$client" "$width" native-sql "DSN=zorbel;DSI=$1;APITOKEN=$token;CATALOG=hive" "$2" "$3"
}
native Hive "SELECT a FROM s.t WHERE b = 'it''s' AND c = ?" "SELECT \`a\` FROM \`s\`.\`t\` WHERE (\`b\` = 'it\\'s' AND \`c\` = ?)"
native Hive "SELECT {fn UCASE(a)} FROM t ORDER BY a ASC" "SELECT upper(\`a\`) FROM \`t\` ORDER BY \`a\` ASC"
native Presto "SELECT a FROM s.t WHERE b = 'it''s' AND c = ?" "SELECT \"a\" FROM \"hive\".\"s\".\"t\" WHERE (\"b\" = 'it''s' AND \"c\" = ?)"
native Presto "SELECT {fn UCASE(a)} FROM t ORDER BY a ASC" "SELECT upper(\"a\" ) FROM \"t\" ORDER BY \"a\" ASC NULLS FIRST"
native Presto "CREATE TABLE t (c VARCHAR(20))" "CREATE TABLE t (c VARCHAR(20))"
# What the parser does not take keeps its tokens, its escape clauses translated;
# a closing semicolon is not sent.
native Hive "WITH r AS (SELECT * FROM o WHERE d > {d '1998-01-01'}) SELECT {fn YEAR(d)} FROM r; -- done" \
  "WITH r AS (SELECT * FROM o WHERE d > DATE '1998-01-01') SELECT YEAR(\`d\`) FROM r"
native Presto "WITH r AS (SELECT * FROM o WHERE d > {d '1998-01-01'}) SELECT {fn YEAR(d)} FROM r; -- done" \
  "WITH r AS (SELECT * FROM o WHERE d > DATE '1998-01-01') SELECT YEAR(\"d\" ) FROM r"

commands=$(control GET "accounts/$token/commands" | /usr/bin/python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')
if [ "$commands" != 0 ]; then
  echo "translating submitted $commands commands"
  exit 1
fi
echo "native SQL: no command submitted"
