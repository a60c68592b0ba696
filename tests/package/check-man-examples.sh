#!/usr/bin/env bash
# Each failure report shown in a manual page is what the program prints: the
# comment above the example gives the input, the lines of the example are
# compared with the program's standard error, any 16 hexadecimal digits
# standing for any address.
# The examples are the shipped build's: another configuration is skipped.
#   check-man-examples.sh CONFIGURATION PROGRAM_DIR... -- PAGE...
set -euo pipefail
if [ "$1" != RelWithDebInfo ]; then
  echo "the examples are the optimised build's reports, not the $1 build's"
  exit 77
fi
shift
dirs=()
while [ "$1" != "--" ]; do dirs+=("$1"); shift; done
shift
mask() { tr -d '\r' | sed 's/[0-9A-F]\{16\}/ADDRESS/g'; }
status=0
for page in "$@"; do
  name=$(basename "$page" .1)
  program=""
  for d in "${dirs[@]}"; do
    if [ -z "$program" ] && [ -x "$d/$name" ]; then program="$d/$name"; fi
  done
  [ -n "$program" ] || { echo "$page: no program $name"; exit 1; }
  input=$(sed -n "s/^\.\\\\\" The report of: printf '\(.*\)' | $name\$/\1/p" "$page")
  [ -n "$input" ] || { echo "$page: no example report"; status=1; continue; }
  shown=$(sed -n '/^\.\\" The report of:/,/^\.fi/p' "$page" | sed '1,4d;$d' | mask)
  # The page shows the report without its closing empty line; $(...) drops it.
  # shellcheck disable=SC2059 # the input is the page's printf format
  printed=$(printf "$input" | env -u LC_ALL -u LANG "$program" 2>&1 >/dev/null | mask || true)
  if [ "$shown" != "$printed" ]; then
    printf '%s: the example is not what %s prints:\n%s\n---\n%s\n' "$page" "$name" "$shown" "$printed"
    status=1
  fi
done
[ $status -eq 0 ] && echo "$# pages show what the programs print"
exit $status
