#!/usr/bin/env bash
# Each manual page renders without a single warning, by groff and by mandoc:
# each exits with success, writes nothing to standard error (mandoc's lint
# nothing at all), and renders the page with its title line.
#   lint-manpages.sh PAGE...
set -euo pipefail
source "$(dirname "$0")/package-lib.sh"
need groff groff-base
need mandoc mandoc
[ $# -gt 0 ] || { echo "no manual page to lint"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# run NAME COMMAND...: the command's standard output in $work/NAME; its
# standard error and a failure status are warnings.
run() {
  local name=$1 code=0
  shift
  "$@" >"$work/$name" 2>"$work/err" || code=$?
  cat "$work/err"
  [ $code -eq 0 ] || echo "$name: exit status $code"
}
for page in "$@"; do
  title=$(basename "$page" .1 | tr a-z A-Z)'(1)'
  warnings=$(run groff env LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -P-cbou "$page"
             run mandoc mandoc -Tutf8 "$page"
             run lint mandoc -Tlint "$page"; cat "$work/lint"
             for renderer in groff mandoc; do
               head -n 3 "$work/$renderer" | grep -qF "$title" || echo "$renderer renders no title line $title"
             done)
  if [ -n "$warnings" ]; then
    echo "$page:"; echo "$warnings"; status=1
  fi
done
[ $status -eq 0 ] && echo "$# pages clean"
exit $status
