#!/usr/bin/env bash
# Makes the .deb of a build, unpacks it into a temporary root with dpkg -x and
# runs a program from there: the installed files, and a dialogue byte for byte.
set -euo pipefail
build=${1:?usage: check-deb.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Architecture|Depends):' || true
dpkg -x "$deb" "$work/root"
for f in usr/bin/dayfare usr/bin/duofare usr/bin/quadfare usr/bin/hometax \
         usr/share/man/man1/hometax.1.gz usr/share/man/fr/man1/hometax.1.gz \
         usr/share/doc/fares/README.md usr/share/doc/fares/copyright \
         usr/share/doc/fares/changelog.gz usr/share/lintian/overrides/fares; do
  test -e "$work/root/$f" || { echo "missing $f"; exit 1; }
done
expected=$'jours = km = code de voiture = le prix de la location = 965.00\r\n'
actual=$(printf '12\n250\n1\n\n' | env -u LC_ALL -u LANG "$work/root/usr/bin/duofare"; echo x)
[ "${actual%x}" = "$expected" ] || { echo "unexpected output: ${actual%x}"; exit 1; }
echo "installed package runs"
