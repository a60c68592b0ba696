#!/usr/bin/env bash
# Each manual page renders without a single warning, by groff and by mandoc:
# each exits with success, writes nothing to standard error (mandoc with all
# its lint messages on), and renders the page with its title line.
#   lint-manpages.sh PAGE...
set -euo pipefail
source "$(dirname "$0")/package-lib.sh"
[ $# -gt 0 ] || { echo "no manual page to lint"; exit 1; }
work=$(mktemp -d)
# The warnings of a renderer that stopped the check are shown.
trap '[ ! -s "$work/warnings" ] || cat "$work/warnings" >&3; rm -rf "$work"' EXIT
status=0
for page in "$@"; do
  title=$(basename "$page" .1 | tr a-z A-Z)'(1)'
  LC_ALL=C.UTF-8 run groff -ww -man -Tutf8 -P-cbou "$page" >"$work/groff" 2>"$work/warnings"
  run mandoc -Tutf8 -Wall "$page" >"$work/mandoc" 2>>"$work/warnings"
  for renderer in groff mandoc; do
    head -n 3 "$work/$renderer" | grep -qF "$title" || echo "$renderer renders no title line $title" >>"$work/warnings"
  done
  if [ -s "$work/warnings" ]; then
    echo "$page:"; cat "$work/warnings"; status=1
  fi
  rm "$work/warnings"
done
[ $status -eq 0 ] && echo "$# pages clean"
exit $status
