#!/usr/bin/env bash
# Builds one commit twice with nothing set by the builder (no
# SOURCE_DATE_EPOCH), each tree's packages made by its `package` target, and
# compares what ships byte for byte: the programs, the .exe files, the .deb,
# the .tar.gz and the .zip, and their checksums. The two builds differ in all
# that a second builder may differ in:
#  - the builder: root, then a user who is not root (nobody, by setpriv),
#    each in a tree of their own; run by a user who is not root, the check
#    builds twice as that user and says so;
#  - a clone, and a tree unpacked from `git archive` (no .git);
#  - two paths of different lengths;
#  - two filesystems, which list a folder's entries in different orders and
#    give folders different sizes: the second build is on /dev/shm when that
#    is a tmpfs apart from the first's, and the check says so when it cannot
#    be;
#  - umask 022 and 077, under which the packages and checksums are still
#    0644;
#  - time zone UTC and UTC+9 (POSIX forms, which need no time zone data);
#  - locale C and C.UTF-8.
#   check-reproducible.sh [REPOSITORY] [COMMIT]
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
# The commit by its name in the repository, which a clone's HEAD need not be.
commit=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}")
work=$(mktemp -d)
elsewhere=""
trap 'rm -rf "$work" ${elsewhere:+"$elsewhere"}' EXIT
unset SOURCE_DATE_EPOCH
[ "$(TZ=UTC0 date -d @0 +%H)" != "$(TZ=JST-9 date -d @0 +%H)" ] || { echo "the time zones do not differ"; exit 1; }

clone() { git clone -q "$repo" "$1" && git -C "$1" checkout -q "$commit"; }
build() {
  (cd "$1" &&
   cmake --preset release -DFARES_TESTS=OFF >/dev/null && cmake --build --preset release-package >/dev/null &&
   cmake --preset windows -DFARES_TESTS=OFF >/dev/null && cmake --build --preset windows-package >/dev/null)
}
export -f build
# The second builder: as root, nobody, by setpriv; else this user again.
if [ "$(id -u)" = 0 ]; then
  builder=nobody
  id -u "$builder" >/dev/null || { echo "no user $builder to build as"; exit 1; }
  as_second() { setpriv --reuid="$builder" --regid="$(id -g "$builder")" --clear-groups env HOME="$top" "$@"; }
  builders="root and $builder"
else
  builder=$(id -un)
  as_second() { "$@"; }
  echo "run as $builder, not root: both builds by $builder, the builder not varied"
  builders="$builder alone"
fi
first=$work/first/fares
# The second build on another filesystem: tmpfs lists a folder's entries
# newest first and sizes a folder by its entries, ext4 by its hash and blocks.
# The build takes some 60 MiB; a container's /dev/shm may have 64 MiB in all.
shm=/dev/shm
room=$(df --output=avail -k "$shm" 2>/dev/null | tail -n 1 | tr -d ' ') || room=0
if [ "$(stat -f -c %T "$shm" 2>/dev/null)" = tmpfs ] && [ -w "$shm" ] && [ "${room:-0}" -ge 262144 ] &&
   [ "$(stat -c %d "$shm")" != "$(stat -c %d "$work")" ] && elsewhere=$(mktemp -d "$shm/fares-second.XXXXXX"); then
  top=$elsewhere
  filesystems="two filesystems ($(stat -f -c %T "$work") and tmpfs)"
else
  echo "$shm is no writable tmpfs apart from $work with 256 MiB free: both builds on one filesystem, its order and folder sizes not varied"
  top=$work/second
  mkdir "$top"
  filesystems="one filesystem"
fi
# The second builder's own tree, below folders it can pass through.
chmod 0711 "$work"
[ "$(id -u)" != 0 ] || chown "$builder:$(id -g "$builder")" "$top"
second=$top/somewhere/else/fares-again
clone "$first"
(umask 022 && export TZ=UTC0 LC_ALL=C && build "$first")
(umask 077 && as_second mkdir -p "$second" && git -C "$repo" archive "$commit" | as_second tar -x -C "$second")
(umask 077 && export TZ=JST-9 LANG=C.UTF-8 && unset LC_ALL && as_second bash -c 'build "$1"' build "$second")
[ ! -e "$second/.git" ] || { echo "the archive's tree is a clone"; exit 1; }

# What ships, named by the version that the build read from the project.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/build/release/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in the build"; exit 1; }
packages=("build/release/fares_${version}_$(dpkg --print-architecture).deb"
          "build/release/fares-${version}-linux-$(uname -m).tar.gz"
          "build/windows/fares-${version}-windows-x86_64.zip")
shipped=(build/release/rental/dayfare build/release/rental/duofare build/release/rental/quadfare
         build/release/tax/hometax build/windows/rental/dayfare.exe build/windows/rental/duofare.exe
         build/windows/rental/quadfare.exe build/windows/tax/hometax.exe)
# Each package and its checksum beside it.
for package in "${packages[@]}"; do
  shipped+=("$package" "$package.sha256")
done
status=0
for f in "${shipped[@]}"; do
  if [ ! -f "$first/$f" ] || [ ! -f "$second/$f" ] || ! cmp -s "$first/$f" "$second/$f"; then
    echo "differs between the two builds: $f"; status=1
  fi
done
# Made under umask 077, the packages and checksums are 0644 all the same.
for package in "${packages[@]}"; do
  for f in "$package" "$package.sha256"; do
    mode=$(stat -c %a "$second/$f" 2>&1) || true
    [ "$mode" = 644 ] || { echo "made under umask 077, $f is of mode $mode, not 0644"; status=1; }
  done
done
[ $status -eq 0 ] && echo "built by $builders, a clone and an archive, at two paths on $filesystems, umask 022 and 077, UTC and UTC+9, C and C.UTF-8: the same ${#shipped[@]} files, the packages 0644"
exit $status
