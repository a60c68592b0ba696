#!/usr/bin/env bash
# Every component that the linker put into the programs has its licence
# shipped beside them. What each program is made of is read from the
# linker's map beside it: every archive member it took and every object file
# it loaded. Each is one or more components below (a member of libstdc++
# that holds Ryu is libstdc++ and Ryu); one that is no component here fails,
# and so does a component whose licence the package lacks:
#  - for the Linux programs, docs/debian/copyright has a Files paragraph of
#    the component's files whose licence (each of an "or") has its text;
#  - for the Windows programs, their build's .zip (make-packages.sh) holds
#    the component's notice.
#   check-notices.sh copyright COPYRIGHT_FILE PROGRAM...
#   check-notices.sh zip ZIP PROGRAM.exe...
set -euo pipefail
usage="usage: check-notices.sh copyright COPYRIGHT_FILE PROGRAM... | zip ZIP PROGRAM.exe..."
kind=${1:?$usage}
where=${2:?$usage}
shift 2
[ $# -gt 0 ] || { echo "$usage"; exit 1; }
source "$(dirname "$0")/package-lib.sh"

# One component a line, four fields between tabs: its name; the files and
# members that are of it, "path" or "archive(member)" with the path made
# absolute and plain unless it is the build's own (an extended regular
# expression); its files in the copyright file (a regular expression, - if it
# is not on Linux); its notice in the .zip (- if it is not on Windows: the
# Windows programs take none of the software floating point, and should they,
# the check fails for want of its notice).
components=$(cat <<'EOF'
the programs	^(console|rental|tax)/	\*	LICENSE.txt
the GNU C library	^/usr/lib/[^/]+-linux-gnu/(libc\.a\(|libm-[0-9.]+\.a\(|r?crt1\.o$|crt[in]\.o$)	glibc-[0-9.]+/\*	-
the GCC runtime	^/usr/lib/gcc/[^/]+/[^/]+/(libgcc\.a\(_|libgcc_eh\.a\(|libstdc\+\+\.a\(|crtbegin[ST]?\.o$|crtendS?\.o$)	gcc-[0-9.]+/libstdc\+\+-v3/\*	NOTICE-gcc-runtime.txt
the software floating point of libgcc	/libgcc\.a\((sfp-exceptions|(add|sub|mul|div|neg|eq|ge|le|unord)tf[23]|fix(uns)?tf[a-z]+|float(un)?[a-z]+tf|(extend|trunc)[a-z]+2)\.o\)$	gcc-[0-9.]+/libgcc/soft-fp/\*	-
Ryu	/libstdc\+\+\.a\(floating_to_chars\.o\)$	gcc-[0-9.]+/libstdc\+\+-v3/src/c\+\+17/ryu/\*	NOTICE-ryu.txt
fast_float	/libstdc\+\+\.a\(floating_from_chars\.o\)$	gcc-[0-9.]+/libstdc\+\+-v3/src/c\+\+17/fast_float/\*	NOTICE-fast_float.txt
the demangler of libstdc++	/libstdc\+\+\.a\(cp-demangle\.o\)$	gcc-[0-9.]+/libiberty/cp-demangle\.c	NOTICE-demangler.txt
libbacktrace, built from GCC's sources	^liblibbacktrace\.a\([a-z]+\.c\.o(bj)?\)$	gcc-[0-9.]+/libbacktrace/\*	NOTICE-libbacktrace.txt
the demangler, built from GCC's sources	^liblibbacktrace\.a\(cp-demangle\.c\.o(bj)?\)$	gcc-[0-9.]+/libiberty/cp-demangle\.c	NOTICE-demangler.txt
the mingw-w64 runtime and winpthreads	^/usr/x86_64-w64-mingw32/lib/	-	NOTICE-mingw-w64.txt
EOF
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What PROGRAM is made of, one linked file or member a line: the machine's by
# their plain absolute paths, the build's own by their paths from the top of
# the build tree (where its CMakeCache.txt is). The map names the latter from
# the folder the link ran in (the top with Ninja, the program's folder with
# Unix Makefiles), which its OUTPUT(name format) line tells: the program's path
# less that name.
declare -A plain=()
made_of() {
  local map=$1.map output link top
  [ -s "$map" ] || { echo "no linker map beside $1" >&2; exit 1; }
  output=$(sed -nE 's/^OUTPUT\(([^ ]+) [^ ]+\)$/\1/p' "$map")
  [ -n "$output" ] && [[ $1 == *"$output" ]] ||
    { echo "$map does not name $1 as its output" >&2; exit 1; }
  link=${1%"$output"}
  top=$(realpath "$link")
  while [ "$top" != / ] && [ ! -e "$top/CMakeCache.txt" ]; do top=$(dirname "$top"); done
  [ "$top" != / ] || { echo "$1 is in no build tree" >&2; exit 1; }
  {
    sed -nE 's/^([^ ()]+\.a\([^)]+\)).*/\1/p' "$map"
    sed -nE 's/^LOAD ([^ ]+\.(o|obj))$/\1/p' "$map"
  } | while read -r input; do
    case $input in
      /*) path=${input%%(*}
          [ -n "${plain[$path]:-}" ] || plain[$path]=$(realpath "$path")
          echo "${plain[$path]}${input#"$path"}" ;;
      *) path=${input%%(*}
         [ -n "${plain[$link$path]:-}" ] || plain[$link$path]=$(realpath -m "$link$path")
         echo "${plain[$link$path]#"$top/"}${input#"$path"}" ;;
    esac
  done
}

# Licences as "Files-pattern<TAB>licence" for each Files paragraph of the
# copyright file, and "text<TAB>licence" for each licence given with its
# text, in a Files paragraph or a paragraph of its own.
licences() {
  awk '
    function flush() {
      if (licence != "") {
        for (i = 1; i <= nfiles; i++) print files[i] "\t" licence
        if (text) print "text\t" licence
      }
      nfiles = 0; licence = ""; text = 0; field = ""
    }
    /^$/ { flush(); next }
    /^[^ ]/ { field = $1; sub(/^[^:]*: */, "") }
    field == "Files:" { for (i = 1; i <= NF; i++) files[++nfiles] = $i }
    field == "License:" && /^[^ ]/ { licence = $0; next }
    field == "License:" && licence != "" { text = 1 }
    END { flush() }' "$1"
}

status=0
case $kind in
  copyright)
    [ -s "$where" ] || { echo "no copyright file $where"; exit 1; }
    licences "$where" >"$work/licences"
    column=3 ;;
  zip)
    [ -s "$where" ] || { echo "no package $where"; exit 1; }
    run unzip "$where" -d "$work/root" >/dev/null
    column=4 ;;
  *) echo "$usage"; exit 1 ;;
esac

# has_licence NAME ENTRY: the package carries the licence of component NAME,
# whose ENTRY is the regular expression of its files in the copyright file or
# the name of its notice.
has_licence() {
  local name=$1 entry=$2 licence alternative
  if [ "$entry" = - ]; then echo "$name has no licence for this platform"; return 1; fi
  if [ $kind = zip ]; then
    [ -s "$work/root/$entry" ] && return 0
    echo "the .zip lacks $entry, the licence of $name"; return 1
  fi
  licence=$(RE="^$entry\$" awk -F '\t' '$1 != "text" && $1 ~ ENVIRON["RE"] { print $2; exit }' "$work/licences")
  [ -n "$licence" ] || { echo "the copyright file has no Files paragraph for $name ($entry)"; return 1; }
  local IFS=$'\n'
  for alternative in $(sed 's/ or /\n/g' <<<"$licence"); do
    grep -qxF "text	$alternative" "$work/licences" ||
      { echo "the copyright file lacks the text of $alternative, the licence of $name"; return 1; }
  done
}

declare -A checked=()
for program in "$@"; do
  made_of "$program" >"$work/inputs"
  grep -q '\.a(' "$work/inputs" || { echo "$program.map names no archive member"; exit 1; }
  while read -r input; do
    found=0
    while IFS=$'\t' read -r name pattern copyright notice; do
      [ -n "$name" ] || continue
      [[ $input =~ $pattern ]] || continue
      found=1
      entry=$copyright
      [ $column = 4 ] && entry=$notice
      [ -z "${checked[$name]:-}" ] || continue
      checked[$name]=1
      has_licence "$name" "$entry" || status=1
    done <<<"$components"
    [ $found = 1 ] || { echo "$(basename "$program") is made of $input, of no known component and licence"; status=1; }
  done <"$work/inputs"
done
[ $status -eq 0 ] && echo "$# programs: the licence of each of their ${#checked[@]} components is shipped"
exit $status
