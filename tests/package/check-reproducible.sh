#!/usr/bin/env bash
# Builds one commit twice with nothing set by the builder (no
# SOURCE_DATE_EPOCH) and compares what ships byte for byte: the programs, the
# .exe files, the .deb, the .tar.gz and the .zip, and their checksums. The two builds differ in all that a
# second builder may differ in:
#  - a clone, and a tree unpacked from `git archive` (no .git);
#  - two paths of different lengths;
#  - umask 022 and 077;
#  - time zone UTC and UTC+9 (POSIX forms, which need no time zone data);
#  - locale C and C.UTF-8.
#   check-reproducible.sh [REPOSITORY] [COMMIT]
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
commit=${2:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
[ "$(TZ=UTC0 date -d @0 +%H)" != "$(TZ=JST-9 date -d @0 +%H)" ] || { echo "the time zones do not differ"; exit 1; }

clone() { git clone -q "$repo" "$1" && git -C "$1" checkout -q "$commit"; }
unpack() { mkdir -p "$1" && git -C "$repo" archive "$commit" | tar -x -C "$1"; }
build() {
  (cd "$1" &&
   cmake --preset release -DFARES_TESTS=OFF >/dev/null && cmake --build --preset release >/dev/null &&
   (cd build/release && cpack -G "DEB;TGZ" -B "$1/out" >/dev/null) &&
   cmake --preset windows -DFARES_TESTS=OFF >/dev/null && cmake --build --preset windows >/dev/null &&
   (cd build/windows && cpack -G ZIP -B "$1/out" >/dev/null))
}
first=$work/first/fares
second=$work/second/somewhere/else/fares-again
clone "$first"
(umask 022 && export TZ=UTC0 LC_ALL=C && build "$first")
unpack "$second"
(umask 077 && export TZ=JST-9 LANG=C.UTF-8 && unset LC_ALL && build "$second")
[ ! -e "$second/.git" ] || { echo "the archive's tree is a clone"; exit 1; }

# What ships, named by the version that the build read from the project.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/build/release/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in the build"; exit 1; }
shipped=(build/release/rental/dayfare build/release/rental/duofare build/release/rental/quadfare
         build/release/tax/hometax build/windows/rental/dayfare.exe build/windows/rental/duofare.exe
         build/windows/rental/quadfare.exe build/windows/tax/hometax.exe
         "out/fares_${version}_$(dpkg --print-architecture).deb" "out/fares-${version}-linux-$(uname -m).tar.gz"
         "out/fares-${version}-windows-x86_64.zip")
# Each package's checksum beside it, the same too.
for package in "${shipped[@]}"; do
  case $package in out/*) shipped+=("$package.sha256") ;; esac
done
status=0
for f in "${shipped[@]}"; do
  if [ ! -f "$first/$f" ] || [ ! -f "$second/$f" ] || ! cmp -s "$first/$f" "$second/$f"; then
    echo "differs between the two builds: $f"; status=1
  fi
done
[ $status -eq 0 ] && echo "a clone and an archive, at two paths, umask 022 and 077, UTC and UTC+9, C and C.UTF-8: the same ${#shipped[@]} files"
exit $status
