#!/usr/bin/env bash
# The ThreadSanitizer runs' self-test: the C client's "threads" case through a
# driver manager, against a driver with a race planted in it
# (planted_race_driver.c), under the end-to-end runs' own settings and
# suppressions (odbcenv.sh run ... tsan). Passes only when the checker reports
# that race first, with the manager's frame on the racing stacks and the
# writing function named; fails when the settings or suppressions hide it, or
# when a race of the manager's own code comes before it.
#   planted_race.sh ODBCENV DIR DRIVER MANAGER-LIBRARY WRITER CLIENT WIDTH
set -uo pipefail
odbcenv=${1:?odbcenv.sh}
dir=${2:?folder}
driver=${3:?planted driver library}
manager=${4:?driver manager library name, e.g. libodbc.so.2}
writer=${5:?the function that writes the word}
client=${6:?client}
width=${7:?wide character width}

rm -rf "$dir"
mkdir -p "$dir/etc" "$dir/home"
printf '[PlantedRace]\nDriver = %s\nThreading = 0\n' "$driver" >"$dir/etc/odbcinst.ini"
: >"$dir/etc/odbc.ini"

output=$("$odbcenv" run "$dir" tsan "$client" "$width" threads "DRIVER=PlantedRace" 2>&1)
status=$?
printf '%s\n' "$output"

failed=0
expect() {
  if ! grep -Eq "$1" <<<"$output"; then
    echo "planted race: expected $2" >&2
    failed=1
  fi
}
# halt_on_error: the checker ends the run with its own status at the first report.
if [ "$status" -ne 66 ]; then
  echo "planted race: the client ended with $status, not the thread checker's 66" >&2
  failed=1
fi
expect '^SUMMARY: ThreadSanitizer: data race .*planted_race_driver\.c:[0-9]+ in SQLDisconnect$' \
       "the first report to be the planted race"
report=$(sed -n '/^WARNING: ThreadSanitizer: data race/,/^SUMMARY: /p' <<<"$output")
if ! grep -Fq "($manager+0x" <<<"$report"; then
  echo "planted race: expected a frame of $manager on the report's stacks" >&2
  failed=1
fi
if ! grep -Eq "^    #[0-9]+ $writer " <<<"$report"; then
  echo "planted race: expected $writer on the report's stacks" >&2
  failed=1
fi
exit "$failed"
