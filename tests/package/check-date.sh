#!/usr/bin/env bash
# With SOURCE_DATE_EPOCH set by the builder, the packages of a Linux build
# carry that date, not the changelog's: every member of the .deb and every
# entry within it, and every entry of the tarball. The date is a day ahead,
# later than any file of the build, and not a whole minute.
#   check-date.sh BUILD_DIR DEB TARBALL
set -euo pipefail
usage="usage: check-date.sh BUILD_DIR DEB TARBALL"
build=${1:?$usage}
deb=${2:?$usage}
tarball=${3:?$usage}
source "$(dirname "$0")/package-lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
epoch=$(($(date +%s) / 60 * 60 + 86400 + 1))
SOURCE_DATE_EPOCH=$epoch "$(dirname "$0")/make-packages.sh" "$build" "$work/out" "$deb" "$tarball" >/dev/null
deb=$work/out/$deb
tarball=$work/out/$tarball
# The entries in UTC, each "mode owner size date time path", to the second.
odd=$({ dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 run tar -tv --full-time
        dpkg-deb --ctrl-tarfile "$deb" | TZ=UTC0 run tar -tv --full-time
        TZ=UTC0 run tar -tvzf "$tarball" --full-time; } |
      awk -v date="$(TZ=UTC0 date -d "@$epoch" '+%F %T')" '$4 " " $5 != date')
[ -z "$odd" ] || { echo "entries not dated $epoch:"; echo "$odd"; exit 1; }
# The members' dates as their ar headers hold them, in seconds: the 12 bytes
# after the name, 60 bytes before each member's data, whose offset ar gives.
members=0
while read -r _ _ _ _ _ _ _ name offset; do
  date=$(dd if="$deb" bs=1 skip=$((offset - 60 + 16)) count=12 status=none | tr -d ' ')
  [ "$date" = "$epoch" ] || { echo "the member $name of $deb is dated $date, not $epoch"; exit 1; }
  members=$((members + 1))
done < <(run ar tvO "$deb")
[ $members = 3 ] || { echo "$members members in $deb, not 3"; exit 1; }
echo "SOURCE_DATE_EPOCH=$epoch dates the .deb, its members and the tarball"
