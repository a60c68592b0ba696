#!/usr/bin/env bash
# Checks the .tar.gz of a build, made under umask 077 (make-packages.sh), as a
# user of any x86-64 Linux finds it: under one top folder named as the
# tarball, the layout of `cmake --install` (the four programs, both
# languages' manual pages, the user's README, the changelog and the copyright
# file) and the texts of the common licences that the copyright file refers
# to, which it says the tarball holds in share/doc/fares/common-licenses/;
# folders and programs 0755 and the rest 0644, owned by root, of one date,
# in the order of their names. Then installs it with the
# README's lines, run as they are written: into /usr/local, here a prefix
# whose folders bin/, share/ and share/man/ are there already with mode 2775,
# as Debian makes /usr/local's, and keep it, whoever installs; and into
# $HOME/.local on an account that has none yet. A program runs from there;
# man-db's `man -w` finds the pages in /usr/local/share/man, which it
# searches unless MANPATH says otherwise, and in $HOME/.local with the
# README's MANPATH, whose last colon keeps the system's pages; and `man -k`
# finds them once the README's mandb line has indexed them.
#   check-tarball.sh SOURCE_DIR TARBALL
set -euo pipefail
usage="usage: check-tarball.sh SOURCE_DIR TARBALL"
source_dir=${1:?$usage}
tarball=${2:?$usage}
source "$(dirname "$0")/package-lib.sh"
[ -s "$tarball" ] || { echo "no tarball $tarball"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top=$(basename "$tarball" .tar.gz)

# Every entry of the one date the tarball carries.
held_date "$tarball" >/dev/null
TZ=UTC0 run tar -tvzf "$tarball" --numeric-owner >"$work/listing"
# mode owner/group size date time path
odd=$(awk -v top="$top/" '
  index($6, top) != 1 { print "outside " top ": " $6; next }
  $2 != "0/0" { print "owned by " $2 ": " $6; next }
  $1 ~ /^d/ { if ($1 != "drwxr-xr-x") print $1, $6; next }
  $6 ~ "^" top "bin/" { if ($1 != "-rwxr-xr-x") print $1, $6; next }
  $1 != "-rw-r--r--" { print $1, $6 }' "$work/listing")
[ -z "$odd" ] || { echo "entries of the wrong place, owner or mode:"; echo "$odd"; exit 1; }
# In the order of their names, whatever the order of the builder's filesystem.
names=$(awk '{ print $6 }' "$work/listing")
[ "$names" = "$(LC_ALL=C sort <<<"$names")" ] || { echo "the entries are not in the order of their names:"; echo "$names"; exit 1; }

files=(bin/dayfare bin/duofare bin/quadfare bin/hometax share/doc/fares/README.md.gz
       share/doc/fares/changelog.gz share/doc/fares/copyright)
for page in dayfare duofare quadfare hometax; do
  files+=("share/man/man1/$page.1.gz" "share/man/fr/man1/$page.1.gz")
done
copyright=$(run tar -xOzf "$tarball" "$top/share/doc/fares/copyright")
for licence in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9+-]*\(\.[0-9]*\)\?' <<<"$copyright" | sort -u); do
  held=share/doc/fares/common-licenses/${licence##*/}
  grep -qF "\"$held\"" <<<"$copyright" || { echo "the copyright file names $licence, but not \"$held\""; exit 1; }
  files+=("$held")
done
expected=$(printf "$top/%s\n" "${files[@]}" | LC_ALL=C sort)
actual=$(awk '$1 !~ /^d/ { print $6 }' "$work/listing" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "the tarball does not hold what it should:"; diff <(echo "$expected") <(echo "$actual") || true; exit 1
fi

# Installed as the README says into /usr/local, here into a prefix whose
# folders are there already.
readme=$source_dir/README.md
line() { grep -x -- "$1" "$readme" || { echo "README.md has no line $1" >&2; exit 1; }; }
# tar, its options, the tarball, -C /usr/local, the options after.
install=$(line 'tar -x[a-zA-Z]*f fares-[^ ]*-linux-x86_64\.tar\.gz -C /usr/local .*')
read -ra words <<<"$install"
prefix=$work/usr/local
mkdir -p "$prefix/bin" "$prefix/share/man"
chmod 2775 "$prefix/bin" "$prefix/share" "$prefix/share/man"
run tar "${words[1]}" "$tarball" -C "$prefix" "${words[@]:5}" -v >/dev/null
for folder in bin share share/man; do
  [ "$(stat -c %a "$prefix/$folder")" = 2775 ] || { echo "the install changes the mode of $folder/"; exit 1; }
done
run gzip -dc "$prefix"/share/man/man1/*.gz "$prefix"/share/man/fr/man1/*.gz "$prefix"/share/doc/fares/*.gz >/dev/null
expected=$'jours = km = code de voiture = le prix de la location = 965.00\r\n'
actual=$(printf '12\n250\n1\n\n' | env -u LC_ALL -u LANG "$prefix/bin/duofare"; echo x)
[ "${actual%x}" = "$expected" ] || { echo "unexpected output: ${actual%x}"; exit 1; }
searched=$(unset MANPATH && run man -w)
[[ :$searched: == *:/usr/local/share/man:* ]] ||
  { echo "man -w does not search /usr/local/share/man without MANPATH: $searched"; exit 1; }

# Installed as the README says into $HOME/.local, on an account that has no
# ~/.local yet, from the tarball's folder; then PATH and MANPATH as it sets
# them, the pages found by `man -w`, and by `man -k` once mandb has indexed
# them.
home=$work/home
mkdir "$home"
install=$(line 'mkdir -p "$HOME/.local" && tar -x[a-zA-Z]*f fares-[^ ]*-linux-x86_64\.tar\.gz -C "$HOME/.local" .*')
(cd "$(dirname "$tarball")" && HOME=$home run bash -euc "$install -v" >/dev/null)
settings=$(line 'export PATH="$HOME/.local/bin:$PATH" MANPATH=.*')
path=$(HOME=$home run bash -euc "$settings"' && printf %s "$PATH"')
manpath=$(HOME=$home run bash -euc "$settings"' && printf %s "$MANPATH"')
found=$(PATH=$path && command -v duofare) || found=nothing
[ "$found" = "$home/.local/bin/duofare" ] || { echo "PATH=$path finds $found, not $home/.local/bin/duofare"; exit 1; }
# The prefix's pages first, the system's after them, wherever man-db puts
# the folders it adds for the PATH (/usr/local/share/man for /usr/local/bin).
searched=$(MANPATH=$manpath run man -w)
after=${searched#"$home/.local/share/man:"}
[ "$after" != "$searched" ] && [[ :$after: == *:/usr/share/man:* ]] ||
  { echo "man -w with MANPATH=$manpath searches $searched, not the prefix's pages then the system's"; exit 1; }
for language in en fr; do
  case $language in
    en) page=$home/.local/share/man/man1/duofare.1.gz ;;
    fr) page=$home/.local/share/man/fr/man1/duofare.1.gz ;;
  esac
  found=$(MANPATH=$manpath run man -w -L "$language" duofare)
  [ "$found" = "$page" ] ||
    { echo "man -w -L $language duofare with MANPATH=$manpath finds $found, not $page"; exit 1; }
done
index=$(line 'mandb "$HOME/.local/share/man"')
HOME=$home run bash -euc "$index" >/dev/null
found=$(MANPATH=$manpath run man -k duofare)
[[ $found == "duofare (1)"* ]] || { echo "man -k duofare finds $found once mandb has run"; exit 1; }
echo "the tarball installs and runs as the README says, and man finds its pages"
