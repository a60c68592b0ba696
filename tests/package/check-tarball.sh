#!/usr/bin/env bash
# Makes the .tar.gz of a build under umask 077 and checks what a user of any
# x86-64 Linux finds in it: under one top folder named as the tarball, the
# layout of `cmake --install` (the four programs, both languages' manual
# pages, the user's README, the changelog and the copyright file) and the
# texts of the common licences that the copyright file refers to; folders
# and programs 0755 and the rest 0644, owned by root, whatever the umask; its
# checksum beside it; installed as the README says, a program run from there,
# and its pages found by man-db's `man`: in /usr/local/share/man, which it
# searches unless MANPATH says otherwise, and under another prefix with the
# README's MANPATH, whose last colon keeps the system's pages.
#   check-tarball.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-tarball.sh BUILD_DIR}
source "$(dirname "$0")/package-lib.sh"
need tar tar
need gzip gzip
need man man-db
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tarball=$(umask 077 && make_package "$build" TGZ "$work/out")
top=$(basename "$tarball" .tar.gz)

tar -tvzf "$tarball" >"$work/listing"
[ -s "$work/listing" ] || { echo "tar lists nothing in $tarball"; exit 1; }
# mode owner/group size date time path
odd=$(awk -v top="$top/" '
  index($6, top) != 1 { print "outside " top ": " $6; next }
  $2 != "root/root" { print "owned by " $2 ": " $6; next }
  $1 ~ /^d/ { if ($1 != "drwxr-xr-x") print $1, $6; next }
  $6 ~ "^" top "bin/" { if ($1 != "-rwxr-xr-x") print $1, $6; next }
  $1 != "-rw-r--r--" { print $1, $6 }' "$work/listing")
[ -z "$odd" ] || { echo "entries of the wrong place, owner or mode:"; echo "$odd"; exit 1; }

files=(bin/dayfare bin/duofare bin/quadfare bin/hometax share/doc/fares/README.md.gz
       share/doc/fares/changelog.gz share/doc/fares/copyright)
for page in dayfare duofare quadfare hometax; do
  files+=("share/man/man1/$page.1.gz" "share/man/fr/man1/$page.1.gz")
done
copyright=$(tar -xOzf "$tarball" "$top/share/doc/fares/copyright")
for licence in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9+-]*\(\.[0-9]*\)\?' <<<"$copyright" | sort -u); do
  files+=("share/doc/fares/common-licenses/${licence##*/}")
done
expected=$(printf "$top/%s\n" "${files[@]}" | LC_ALL=C sort)
actual=$(awk '$1 !~ /^d/ { print $6 }' "$work/listing" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "the tarball does not hold what it should:"; diff <(echo "$expected") <(echo "$actual") || true; exit 1
fi

# Installed as the README says, into a prefix whose share/ is there already,
# of another mode, which it keeps.
prefix=$work/usr/local
mkdir -p "$prefix/share"
chmod 2775 "$prefix/share"
tar -xzf "$tarball" -C "$prefix" --strip-components=1 --no-overwrite-dir
[ "$(stat -c %a "$prefix/share")" = 2775 ] || { echo "the install changes the mode of share/"; exit 1; }
for f in "$prefix"/share/man/man1/*.gz "$prefix"/share/man/fr/man1/*.gz "$prefix"/share/doc/fares/*.gz; do
  gzip -t "$f" || { echo "${f#"$prefix/"} is no gzip file"; exit 1; }
done
expected=$'jours = km = code de voiture = le prix de la location = 965.00\r\n'
actual=$(printf '12\n250\n1\n\n' | env -u LC_ALL -u LANG "$prefix/bin/duofare"; echo x)
[ "${actual%x}" = "$expected" ] || { echo "unexpected output: ${actual%x}"; exit 1; }

# The pages, as man finds them: `man -w` alone gives the folders it searches.
searched=$(env -u MANPATH man -w) || { echo "man -w fails"; exit 1; }
[[ :$searched: == *:/usr/local/share/man:* ]] ||
  { echo "man -w does not search /usr/local/share/man without MANPATH: $searched"; exit 1; }
manpath="$prefix/share/man:"
searched=$(MANPATH=$manpath man -w) || { echo "man -w fails with MANPATH=$manpath"; exit 1; }
[[ :$searched: == :$prefix/share/man:*:/usr/share/man:* ]] ||
  { echo "man -w with MANPATH=$manpath searches $searched, not that prefix's pages then the system's"; exit 1; }
for language in en fr; do
  case $language in
    en) page=$prefix/share/man/man1/duofare.1.gz ;;
    fr) page=$prefix/share/man/fr/man1/duofare.1.gz ;;
  esac
  found=$(MANPATH=$manpath man -w -L "$language" duofare 2>&1) || true
  [ "$found" = "$page" ] ||
    { echo "man -w -L $language duofare with MANPATH=$manpath finds ${found:-nothing}, not $page"; exit 1; }
done
echo "the tarball installs and runs, and man finds its pages"
