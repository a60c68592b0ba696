#!/usr/bin/env bash
# Makes the .deb of a build under umask 077, unpacks it into a temporary root
# with dpkg -x and runs a program from there: the installed files, folders of
# mode 0755 whatever the umask, and a dialogue byte for byte. Then checks that
# a plain `cmake --install` lays out the same files but the lintian overrides,
# which only the package needs.
set -euo pipefail
build=${1:?usage: check-deb.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(umask 077 && cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Architecture|Depends):' || true
shipped=(usr/bin/dayfare usr/bin/duofare usr/bin/quadfare usr/bin/hometax
         usr/share/man/man1/hometax.1.gz usr/share/man/fr/man1/hometax.1.gz
         usr/share/doc/fares/README.md.gz usr/share/doc/fares/copyright
         usr/share/doc/fares/changelog.gz)
dpkg -x "$deb" "$work/root"
for f in "${shipped[@]}" usr/share/lintian/overrides/fares; do
  test -e "$work/root/$f" || { echo "missing $f"; exit 1; }
done
modes=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }')
[ -z "$modes" ] || { echo "folders not of mode 0755:"; echo "$modes"; exit 1; }
expected=$'jours = km = code de voiture = le prix de la location = 965.00\r\n'
actual=$(printf '12\n250\n1\n\n' | env -u LC_ALL -u LANG "$work/root/usr/bin/duofare"; echo x)
[ "${actual%x}" = "$expected" ] || { echo "unexpected output: ${actual%x}"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in "${shipped[@]}"; do
  test -e "$work/prefix/${f#usr/}" || { echo "cmake --install misses ${f#usr/}"; exit 1; }
done
if [ -e "$work/prefix/share/lintian" ]; then echo "cmake --install lays out share/lintian"; exit 1; fi
echo "installed package runs"
