#!/usr/bin/env bash
# The date the packages of a build carry in every member and entry
# (held_date, package-lib.sh), each package made again for it: with nothing
# set by the builder, one date, and for the .deb and the tarball that of the
# latest entry of the changelog they ship; with SOURCE_DATE_EPOCH set, that
# date, read in the time zone UTC whatever the builder's, here a day ahead, later than any file of
# the build, and neither a whole minute nor an even second, which a .zip's
# MS-DOS times, counting in twos, round up.
#   check-date.sh BUILD_DIR PACKAGE...
set -euo pipefail
usage="usage: check-date.sh BUILD_DIR PACKAGE..."
build=${1:?$usage}
shift
[ $# -gt 0 ] || { echo "$usage"; exit 1; }
source "$(dirname "$0")/package-lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_packages() { "$(dirname "$0")/make-packages.sh" "$build" "$work/out" "$@" >/dev/null; }

# The latest entry's date of the changelog that PACKAGE ships, or nothing
# when it ships none.
shipped_changelog_date() {
  local unpacked=$work/unpacked
  rm -rf "$unpacked" && mkdir "$unpacked"
  case $1 in
    *.deb) dpkg-deb --fsys-tarfile "$1" | run tar -xv -C "$unpacked" ./usr/share/doc/fares/changelog.gz >/dev/null ;;
    *.tar.gz) run tar -xvzf "$1" -C "$unpacked" "$(basename "$1" .tar.gz)/share/doc/fares/changelog.gz" >/dev/null ;;
    *) return 0 ;;
  esac
  run gzip -dc "$(find "$unpacked" -name changelog.gz)" >"$work/changelog"
  run dpkg-parsechangelog -l"$work/changelog" -STimestamp
}

(unset SOURCE_DATE_EPOCH && make_packages "$@")
for package in "$@"; do
  held=$(held_date "$work/out/$package")
  expected=$(shipped_changelog_date "$work/out/$package")
  [ -z "$expected" ] || [ "$held" = "$expected" ] ||
    { echo "$package is dated $held, not $expected, the date of the changelog it ships"; exit 1; }
done

epoch=$(($(date +%s) / 60 * 60 + 86400 + 1))
# Made in a time zone ahead of UTC, where a local time is not UTC's.
SOURCE_DATE_EPOCH=$epoch TZ=JST-9 make_packages "$@"
for package in "$@"; do
  expected=$epoch
  [[ $package != *.zip ]] || expected=$(((epoch + 1) / 2 * 2))
  held=$(held_date "$work/out/$package")
  [ "$held" = "$expected" ] || { echo "with SOURCE_DATE_EPOCH=$epoch, $package is dated $held, not $expected"; exit 1; }
done
echo "SOURCE_DATE_EPOCH=$epoch dates $*"
