#!/usr/bin/env bash
# The package checks' helper `run` (package-lib.sh) stops a check when its
# tool gives no verdict, and says why: tried with TOOL missing from PATH, with
# a TOOL that complains and exits with status 2, and with a TOOL that exits
# with success and says nothing, each of which must stop the check with its
# reason; and with TOOL itself, whose output it must pass on and go on.
#   check-broken-tool.sh TOOL [ARGUMENT...]
set -euo pipefail
usage="usage: check-broken-tool.sh TOOL [ARGUMENT...]"
tool=${1:?$usage}
real=$(command -v "$tool") || { echo "$tool is missing here already: nothing to break"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/missing" "$work/failing" "$work/silent" "$work/working"
printf '#!/bin/sh\necho "%s: cannot work today" >&2\nexit 2\n' "$tool" >"$work/failing/$tool"
printf '#!/bin/sh\nexit 0\n' >"$work/silent/$tool"
ln -s "$real" "$work/working/$tool"
chmod +x "$work/failing/$tool" "$work/silent/$tool"

# A check of one call, with PATH holding nothing but the folder of TOOL's kind.
lib=$(dirname "$0")/package-lib.sh
status=0
while IFS='|' read -r kind reason; do
  code=0
  PATH=$work/$kind "$BASH" -c 'set -euo pipefail; source "$1"; shift; run "$@"; echo "the check goes on"' \
    check "$lib" "$@" >"$work/output" 2>&1 || code=$?
  said=$(<"$work/output")
  if [ "$kind" = working ]; then
    if [ $code -ne 0 ] || [[ $said != ?*$'\n'"the check goes on" ]]; then
      printf 'run %s stops a check or passes nothing on with %s working (status %s):\n%s\n' "$tool" "$tool" $code "$said"
      status=1
    fi
  elif [ $code -eq 0 ] || [[ $said == *"the check goes on"* ]]; then
    printf 'a check goes on with %s %s:\n%s\n' "$tool" "$kind" "$said"; status=1
  elif [[ $said != *"$tool $reason"* ]]; then
    printf 'a check stops with %s %s (status %s), but does not say that %s is why:\n%s\n' "$tool" "$kind" $code "$tool" "$said"
    status=1
  else
    echo "$kind: $said"
  fi
done <<'EOF'
missing|is missing (Debian:
failing|failed (status 2)
silent|printed nothing
working|
EOF
[ $status -eq 0 ] && echo "run $tool: a check stops when $tool is missing, fails or says nothing, and goes on with its output"
exit $status
