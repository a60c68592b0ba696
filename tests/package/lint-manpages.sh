#!/usr/bin/env bash
# Each manual page renders without a single warning, by groff and by mandoc.
set -euo pipefail
command -v mandoc >/dev/null || { echo "mandoc is missing (Debian: mandoc)"; exit 1; }
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man "$page" 2>&1; mandoc -Tlint "$page" 2>&1 || true)
  if [ -n "$warnings" ]; then
    echo "$page:"; echo "$warnings"; status=1
  fi
done
[ $status -eq 0 ] && echo "$# pages clean"
exit $status
