#!/usr/bin/env bash
# Makes the .deb of a build under umask 077, unpacks it into a temporary root
# with dpkg -x and runs a program from there: the installed files, folders of
# mode 0755 whatever the umask, and a dialogue byte for byte. Its control
# fields: Installed-Size as dpkg-gencontrol counts it, the French locale's
# package suggested, and Built-Using naming the source package and version of
# each library whose parts the linker put in the programs (their maps beside
# them), among them the C library and GCC's
# runtime always, and GCC's sources (gcc-12-source, from which libbacktrace
# and the demangler are compiled) when the reports have names
# (FARES_TEST_NAMES=1; 0 for a build without them), each at the version of a
# binary package of that source. Then checks that a plain `cmake --install`
# under umask 077 lays out the same files but the lintian overrides, which
# only the package needs, with the same modes.
#   FARES_TEST_NAMES=1|0 check-deb.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=${1:?usage: FARES_TEST_NAMES=1|0 check-deb.sh BUILD_DIR PROGRAM...}
shift
[ $# -gt 0 ] || { echo "usage: FARES_TEST_NAMES=1|0 check-deb.sh BUILD_DIR PROGRAM..."; exit 1; }
case ${FARES_TEST_NAMES:-} in
  1 | 0) ;;
  *) echo "FARES_TEST_NAMES is neither 1 (a build with names) nor 0 (without)"; exit 1 ;;
esac
source "$(dirname "$0")/package-lib.sh"
need dpkg-deb dpkg
need dpkg-query dpkg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(umask 077 && make_package "$build" DEB "$work/out")
dpkg-deb --field "$deb" >"$work/control"
[ -s "$work/control" ] || { echo "dpkg-deb --field shows no control field of $deb"; exit 1; }
grep -E '^(Package|Version|Architecture|Suggests|Built-Using):' "$work/control" || true
field() { sed -n "s/^$1: //p" "$work/control"; }
[ "$(field Package)" = fares ] || { echo "dpkg-deb --field shows no package name fares"; exit 1; }
[ "$(field Suggests)" = locales ] || { echo "Suggests is not locales: $(field Suggests)"; exit 1; }
field Built-Using | sed 's/, /\n/g' | sort >"$work/built-using"

# Built-Using by what the programs are known to take in: SOURCE at the
# version that dpkg-query gives of BINARY, a package built from it.
built_from() {
  local source=$1 binary=$2 version
  version=$(dpkg-query --show --showformat='${Version}' "$binary") ||
    { echo "dpkg-query knows no package $binary"; exit 1; }
  [ -n "$version" ] || { echo "dpkg-query gives no version of $binary"; exit 1; }
  grep -qxF "$source (= $version)" "$work/built-using" ||
    { echo "Built-Using does not name $source (= $version), the source of $binary: $(field Built-Using)"; exit 1; }
}
built_from glibc libc6-dev
built_from gcc-12 libstdc++-12-dev
# libbacktrace and the demangler are compiled from gcc-12-source.
if [ "$FARES_TEST_NAMES" = 1 ]; then
  built_from gcc-12 gcc-12-source
fi

# Built-Using, from what the maps list: each archive whose members went in and
# each object file outside the build, by its package's source.
for program in "$@"; do
  [ -s "$program.map" ] || { echo "no linker map beside $program"; exit 1; }
  sed -nE 's/^(\/[^ ()]+\.a)\(.*/\1/p; s/^LOAD (\/[^ ]+\.o)$/\1/p' "$program.map"
done | sort -u | xargs -r realpath >"$work/linked"
[ -s "$work/linked" ] || { echo "the maps name no library"; exit 1; }
xargs dpkg-query --search <"$work/linked" | sed 's/: .*//' | sort -u >"$work/owners"
[ -s "$work/owners" ] || { echo "dpkg-query --search names no package of the linked libraries"; exit 1; }
xargs dpkg-query --show --showformat='${source:Package} (= ${source:Version})\n' <"$work/owners" |
  sort -u >"$work/sources"
[ -s "$work/sources" ] || { echo "dpkg-query --show gives no source of $(tr '\n' ' ' <"$work/owners")"; exit 1; }
if ! cmp -s "$work/sources" "$work/built-using"; then
  echo "Built-Using is not the sources of the linked libraries:"
  diff "$work/sources" "$work/built-using" || true; exit 1
fi

shipped=(usr/bin/dayfare usr/bin/duofare usr/bin/quadfare usr/bin/hometax
         usr/share/man/man1/hometax.1.gz usr/share/man/fr/man1/hometax.1.gz
         usr/share/doc/fares/README.md.gz usr/share/doc/fares/copyright
         usr/share/doc/fares/changelog.gz)
dpkg-deb -x "$deb" "$work/root"
for f in "${shipped[@]}" usr/share/lintian/overrides/fares; do
  test -e "$work/root/$f" || { echo "missing $f"; exit 1; }
done
dpkg-deb --contents "$deb" >"$work/contents"
grep -q ' \./usr/bin/duofare$' "$work/contents" || { echo "dpkg-deb lists no usr/bin/duofare"; exit 1; }
modes=$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }' "$work/contents")
[ -z "$modes" ] || { echo "folders not of mode 0755:"; echo "$modes"; exit 1; }
# Installed-Size as dpkg-gencontrol counts it, whatever the filesystem the
# package was made on: each file's size in KiB, rounded up, and 1 for each
# folder (mode size date time path).
size=$(awk '$1 ~ /^-/ { kib += int(($3 + 1023) / 1024); next } { kib += 1 } END { print kib }' "$work/contents")
[ "$(field Installed-Size)" = "$size" ] ||
  { echo "Installed-Size is $(field Installed-Size), not the $size KiB of the files and folders"; exit 1; }
expected=$'jours = km = code de voiture = le prix de la location = 965.00\r\n'
actual=$(printf '12\n250\n1\n\n' | env -u LC_ALL -u LANG "$work/root/usr/bin/duofare"; echo x)
[ "${actual%x}" = "$expected" ] || { echo "unexpected output: ${actual%x}"; exit 1; }

# Modes as "mode path" for each file and folder below ROOT, ROOT itself too.
modes_of() { (cd "$1" && find . -printf '%m %p\n' | LC_ALL=C sort); }
(umask 077 && cmake --install "$build" --prefix "$work/prefix/usr" >/dev/null)
(cd "$work/root" && rm -r usr/share/lintian)
if ! diff <(modes_of "$work/root") <(modes_of "$work/prefix"); then
  echo "cmake --install under umask 077 does not lay out the package's files, folders and modes"; exit 1
fi
echo "installed package runs"
