#!/usr/bin/env bash
# Checks the .deb of a build, made under umask 077 (make-packages.sh), as dpkg
# sees it; what lintian checks (owners, modes) is check-lintian.sh's:
#  - it is what `dpkg-deb --root-owner-group --build` makes of its own tree,
#    unpacked, with the one date its members and entries carry: nothing was
#    done to it after;
#  - its control file, which starts with Package:, suggests the French
#    locale's package; its Installed-Size is what dpkg-gencontrol(1) says it
#    counts of the unpacked files: each file's size in KiB, rounded up, and 1
#    for each folder, the control folder too;
#  - Built-Using names the source packages, at their versions, of the
#    installed packages whose files (dpkg-query --listfiles) the programs are
#    made of, as the linker's maps beside them list those files, and no other:
#    among them glibc (libc6-dev) and gcc-12 (libstdc++-12-dev) always, and
#    gcc-12 at the version of gcc-12-source when they take libbacktrace and
#    the demangler, compiled from that tarball (FARES_GCC_SOURCE) into the
#    build tree's liblibbacktrace.a, as a build with names does
#    (FARES_TEST_NAMES=1; 0 for a build without them);
#  - unpacked, it holds the four programs and their pages in both languages,
#    which man -w finds where the package puts them, a program runs a
#    dialogue byte for byte; and a plain
#    `cmake --install` under umask 077 lays out the same files but the
#    lintian overrides, which only the package needs, with the same modes.
#   FARES_TEST_NAMES=1|0 [FARES_GCC_SOURCE=TARBALL] check-deb.sh BUILD_DIR DEB PROGRAM...
set -euo pipefail
usage="usage: FARES_TEST_NAMES=1|0 [FARES_GCC_SOURCE=TARBALL] check-deb.sh BUILD_DIR DEB PROGRAM..."
build=${1:?$usage}
deb=${2:?$usage}
shift 2
[ $# -gt 0 ] || { echo "$usage"; exit 1; }
case ${FARES_TEST_NAMES:-} in
  1 | 0) ;;
  *) echo "FARES_TEST_NAMES is neither 1 (a build with names) nor 0 (without)"; exit 1 ;;
esac
source "$(dirname "$0")/package-lib.sh"
[ -s "$deb" ] || { echo "no package $deb"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run dpkg-deb --field "$deb" >"$work/control"
field() { sed -n "s/^$1: //p" "$work/control"; }
[ "$(head -n 1 "$work/control")" = "Package: fares" ] ||
  { echo "the control file does not start with Package: fares:"; cat "$work/control"; exit 1; }
[ "$(field Suggests)" = locales ] || { echo "Suggests is not locales: $(field Suggests)"; exit 1; }

# Installed-Size, of the unpacked files (the root folder among them) and the
# control folder.
(umask 022 && run dpkg-deb -X "$deb" "$work/root" >/dev/null)
size=$(find "$work/root" -printf '%y %s\n' |
       awk '$1 == "f" || $1 == "l" { kib += int(($2 + 1023) / 1024); next } { kib += 1 } END { print kib + 1 }')
[ "$(field Installed-Size)" = "$size" ] ||
  { echo "Installed-Size is $(field Installed-Size), not the $size KiB of the package's files and folders"; exit 1; }

# The package again from its own tree, the control files in DEBIAN/, as
# dpkg-deb makes it, dated with the date the package carries.
mkdir "$work/root/DEBIAN"
dpkg-deb --ctrl-tarfile "$deb" | (umask 022 && run tar -xv -C "$work/root/DEBIAN") >/dev/null
epoch=$(held_date "$deb")
SOURCE_DATE_EPOCH=$epoch run dpkg-deb --root-owner-group --build "$work/root" "$work/again.deb" >/dev/null
cmp -s "$deb" "$work/again.deb" ||
  { echo "$deb ($(stat -c %s "$deb") bytes) is not what dpkg-deb makes of its tree ($(stat -c %s "$work/again.deb") bytes)"; exit 1; }
rm -r "$work/root/DEBIAN"

# The files of the build machine the programs are made of, by their real
# paths: the archives whose members the link took and the object files it
# loaded, outside the build tree; for the build tree's liblibbacktrace.a,
# GCC's tarball. A map names the build's own files relative to the folder
# the link ran in (the tree's top with Ninja, the program's folder with Unix
# Makefiles): the program's path ends with the map's OUTPUT name after it.
tree=$(realpath "$build")
for program in "$@"; do
  [ -s "$program.map" ] || { echo "no linker map beside $program"; exit 1; }
  output=$(sed -nE 's/^OUTPUT\(([^ ]+) [^ ]+\)$/\1/p' "$program.map")
  [[ $output != /* && $program == */"$output" ]] ||
    { echo "$program.map names its output ${output:-nowhere}, which does not end $program" >&2; exit 1; }
  sed -nE 's/^([^ ()]+\.a)\(.*/\1/p; s/^LOAD (\/[^ ]+\.o)$/\1/p' "$program.map" |
    (cd "${program%/"$output"}" && xargs -r realpath --)
done | sort -u >"$work/linked-names"
while read -r path; do
  case $path in
    "$tree"/*/liblibbacktrace.a | "$tree"/liblibbacktrace.a)
      [ -n "${FARES_GCC_SOURCE:-}" ] || { echo "the maps name liblibbacktrace.a, but no FARES_GCC_SOURCE is given" >&2; exit 1; }
      realpath "$FARES_GCC_SOURCE" ;;
    "$tree"/*) ;;
    *) echo "$path" ;;
  esac
done <"$work/linked-names" | sort -u >"$work/linked"
[ -s "$work/linked" ] || { echo "the maps name no file of the build machine"; exit 1; }

# Each entry of Built-Using holds, by the packages built from it, files the
# programs are made of; and each such file is of one of them.
run dpkg-query --show --showformat='${Package}\t${source:Package} (= ${source:Version})\n' >"$work/packages"
field Built-Using | sed 's/, /\n/g' | sort >"$work/built-using"
[ -s "$work/built-using" ] || { echo "no Built-Using field"; exit 1; }
: >"$work/held"
while read -r entry; do
  packages=$(awk -F '\t' -v entry="$entry" '$2 == entry { print $1 }' "$work/packages")
  [ -n "$packages" ] || { echo "Built-Using names $entry, which no installed package is built from"; exit 1; }
  # shellcheck disable=SC2086
  run dpkg-query --listfiles $packages | sort -u >"$work/files"
  comm -12 "$work/linked" "$work/files" >"$work/taken"
  [ -s "$work/taken" ] ||
    { echo "Built-Using names $entry, none of whose packages' files the programs are made of"; exit 1; }
  cat "$work/taken" >>"$work/held"
done <"$work/built-using"
unheld=$(sort -u "$work/held" | comm -23 "$work/linked" -)
[ -z "$unheld" ] ||
  { echo "the programs are made of files of no package that Built-Using names:"; echo "$unheld"; exit 1; }

# The sources they are known to take in: SOURCE at the version of BINARY, a
# package built from it.
built_from() {
  local version
  version=$(run dpkg-query --show --showformat='${source:Package} (= ${source:Version})' "$2")
  grep -qxF "$version" "$work/built-using" && [[ $version == "$1 "* ]] ||
    { echo "Built-Using does not name $1 as the source of $2 ($version): $(field Built-Using)"; exit 1; }
}
built_from glibc libc6-dev
built_from gcc-12 libstdc++-12-dev
# libbacktrace and the demangler are compiled from gcc-12-source, and a build
# with names takes them.
if [ "$FARES_TEST_NAMES" = 1 ]; then
  grep -q '/liblibbacktrace\.a$' "$work/linked-names" ||
    { echo "a build with names takes no liblibbacktrace.a"; exit 1; }
fi
if grep -q '/liblibbacktrace\.a$' "$work/linked-names"; then
  built_from gcc-12 gcc-12-source
fi

programs=(dayfare duofare quadfare hometax)
shipped=(usr/share/doc/fares/README.md.gz usr/share/doc/fares/copyright
         usr/share/doc/fares/changelog.gz usr/share/lintian/overrides/fares)
for program in "${programs[@]}"; do
  shipped+=("usr/bin/$program" "usr/share/man/man1/$program.1.gz" "usr/share/man/fr/man1/$program.1.gz")
done
for f in "${shipped[@]}"; do
  test -e "$work/root/$f" || { echo "missing $f"; exit 1; }
done
# man finds each page, in each language, where the package puts it.
for program in "${programs[@]}"; do
  for language in en fr; do
    case $language in
      en) page=$work/root/usr/share/man/man1/$program.1.gz ;;
      fr) page=$work/root/usr/share/man/fr/man1/$program.1.gz ;;
    esac
    found=$(MANPATH=$work/root/usr/share/man run man -w -L "$language" "$program")
    [ "$found" = "$page" ] || { echo "man -w -L $language $program finds $found, not $page"; exit 1; }
  done
done
expected=$'jours = km = code de voiture = le prix de la location = 965.00\r\n'
actual=$(printf '12\n250\n1\n\n' | env -u LC_ALL -u LANG "$work/root/usr/bin/duofare"; echo x)
[ "${actual%x}" = "$expected" ] || { echo "unexpected output: ${actual%x}"; exit 1; }

# Modes as "mode path" for each file and folder below ROOT, ROOT itself too.
modes_of() { (cd "$1" && find . -printf '%m %p\n' | LC_ALL=C sort); }
(umask 077 && run cmake --install "$build" --prefix "$work/prefix/usr" >/dev/null)
(cd "$work/root" && rm -r usr/share/lintian)
if ! diff <(modes_of "$work/root") <(modes_of "$work/prefix"); then
  echo "cmake --install under umask 077 does not lay out the package's files, folders and modes"; exit 1
fi
echo "the .deb is dpkg-deb's, its control fields hold, and the installed package runs"
