#!/usr/bin/env bash
# Compiles the locales that the end-to-end tests of other locales run their
# clients under into a folder of the build tree (named to the clients by
# LOCPATH): a fresh machine has only C and C.UTF-8, and localedef needs no root.
#   make_locales.sh DIR [LOCALE.CODESET...]
set -euo pipefail
dir=${1:?folder}
shift
locales=("$@")
if [ ${#locales[@]} -eq 0 ]; then
  locales=(tr_TR.UTF-8 tr_TR.ISO-8859-9 de_DE.ISO-8859-1 de_DE.UTF-8 ja_JP.EUC-JP uk_UA.KOI8-U)
fi
mkdir -p "$dir"
pids=()
for locale in "${locales[@]}"; do
  # localedef warns (and exits with 1) over harmless points of some sources:
  # what counts is that the locale is there and loads.
  localedef -i "${locale%%.*}" -f "${locale#*.}" "$dir/$locale" >"$dir/$locale.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || true
done
failed=0
for locale in "${locales[@]}"; do
  if ! LOCPATH="$dir" LC_ALL="$locale" /usr/bin/python3 -c \
       'import locale, sys; locale.setlocale(locale.LC_ALL, ""); print(locale.nl_langinfo(locale.CODESET))' \
       >/dev/null 2>&1; then
    echo "the locale $locale could not be made (the locales package is missing?):" >&2
    cat "$dir/$locale.log" >&2
    failed=1
  fi
done
exit "$failed"
