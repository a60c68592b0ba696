#!/usr/bin/env bash
# The programs carry no build ID: with one, the failure report's line look-up
# would also search the system's debug folders for a separate file of it,
# where the program carries its own line tables. readelf must show the notes
# the programs do have (the C library's ABI tag), so that a readelf that shows
# nothing cannot pass.
#   check-no-build-id.sh PROGRAM...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: check-no-build-id.sh PROGRAM..."; exit 1; }
command -v readelf >/dev/null || { echo "readelf is missing (Debian: binutils)"; exit 1; }
for program in "$@"; do
  notes=$(readelf --notes --wide "$program") || { echo "readelf cannot read $program"; exit 1; }
  grep -q 'Displaying notes found in' <<<"$notes" || { echo "readelf shows no notes of $program"; exit 1; }
  if grep -q 'Build ID' <<<"$notes"; then
    echo "$program carries a build ID:"; grep 'Build ID' <<<"$notes"; exit 1
  fi
done
echo "$# programs, no build ID in any"
