#!/usr/bin/env bash
# Builds one commit four times with nothing set by the builder (no
# SOURCE_DATE_EPOCH) and compares what ships byte for byte: the programs, the
# .deb, the .exe files and the .zip.
#  - two clones at different paths, one of them built under umask 077: the
#    same bytes (dates from the commit, modes whatever the umask);
#  - two trees unpacked from `git archive` at different paths, without .git:
#    the same bytes (dates from the changelog), and the same programs as the
#    clones.
#   check-reproducible.sh [REPOSITORY] [COMMIT]
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
commit=${2:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

clone() { git clone -q "$repo" "$1" && git -C "$1" checkout -q "$commit"; }
unpack() { mkdir -p "$1" && git -C "$repo" archive "$commit" | tar -x -C "$1"; }
build() {
  (cd "$1" &&
   cmake --preset release -DFARES_TESTS=OFF >/dev/null && cmake --build --preset release >/dev/null &&
   (cd build/release && cpack -G DEB -B "$1/out" >/dev/null) &&
   cmake --preset windows -DFARES_TESTS=OFF >/dev/null && cmake --build --preset windows >/dev/null &&
   (cd build/windows && cpack -G ZIP -B "$1/out" >/dev/null))
}
first=$work/first/fares
second=$work/second/elsewhere/fares-again
third=$work/archive/fares
fourth=$work/archive-again/somewhere/fares-1
clone "$first" && (umask 022 && build "$first")
clone "$second" && (umask 077 && build "$second")
unpack "$third" && (umask 022 && build "$third")
unpack "$fourth" && (umask 022 && build "$fourth")

# What ships, named by the version that the build read from the project.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/build/release/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in the build"; exit 1; }
programs=(build/release/rental/dayfare build/release/rental/duofare build/release/rental/quadfare
          build/release/tax/hometax build/windows/rental/dayfare.exe build/windows/rental/duofare.exe
          build/windows/rental/quadfare.exe build/windows/tax/hometax.exe)
packages=("out/fares_${version}_$(dpkg --print-architecture).deb" "out/fares-${version}-windows-x86_64.zip")
status=0
# same A B FILE...: each file is there in both trees, with the same bytes.
same() {
  local a=$1 b=$2 f
  shift 2
  for f in "$@"; do
    if [ ! -f "$a/$f" ] || ! cmp -s "$a/$f" "$b/$f"; then
      echo "differs between ${a#"$work"/} and ${b#"$work"/}: $f"; status=1
    fi
  done
}
same "$first" "$second" "${programs[@]}" "${packages[@]}"
same "$third" "$fourth" "${programs[@]}" "${packages[@]}"
same "$first" "$third" "${programs[@]}"
[ $status -eq 0 ] && echo "four builds at four paths, umask 022 and 077, from clones and archives: the same bytes"
exit $status
