#!/usr/bin/env bash
# Checks the .zip of a Windows build (make-packages.sh) as a Windows user
# finds it: every entry dated with the package's date as the time zone UTC
# reads it, with no field beside its MS-DOS time (none of the Unix owner,
# group or times of the builder), in the order of their names; unpacked, at its top, the programs, the
# texts in CR LF and either ASCII or UTF-8 with a byte-order mark, the
# notices, each its component's own licence and named in both READMEs,
# libbacktrace's exactly when the programs read line tables (LINES 1, or 0
# for a build without them); then runs the programs from the unpacked folder
# under wine with piped input, and checks that the dialogue each README
# shows, with the decimal separator of its language's Windows, and the
# failure report shown in both, that of a build with line tables, are what
# the programs print.
#   check-zip.sh SOURCE_DIR ZIP WINE LINES
set -euo pipefail
usage="usage: check-zip.sh SOURCE_DIR ZIP WINE LINES"
source_dir=${1:?$usage}
zip=${2:?$usage}
wine=${3:?$usage}
lines=${4:?$usage}
[ "$lines" = 1 ] || [ "$lines" = 0 ] || { echo "$usage (LINES: 1 or 0)"; exit 1; }
source "$(dirname "$0")/package-lib.sh"
[ -s "$zip" ] || { echo "no package $zip"; exit 1; }
[ -x "$wine" ] || { echo "no wine at $wine (Debian: wine64)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each entry as zipinfo reads its central directory record.
run zipinfo -v "$zip" >"$work/entries"
# MS-DOS times count seconds in twos, which zip rounds up; the date, which
# check-date.sh checks, as the .zip holds it.
epoch=$(held_date "$zip")
date=$(TZ=UTC0 date -d "@$(((epoch + 1) / 2 * 2))" '+%Y %b %-d %H:%M:%S')
odd=$(awk -v date="$date" '
  /^Central directory entry #/ { entries++ }
  /file last modified on \(DOS date\/time\):/ { sub(/^[^)]*\): */, ""); if ($0 != date) print "dated " $0; dates++ }
  /length of extra field:/ { if ($(NF - 1) != 0) print "an extra field of " $(NF - 1) " bytes"; fields++ }
  END { if (!entries || dates != entries || fields != entries) print entries + 0 " entries, " dates + 0 " dates, " fields + 0 " extra fields read" }
  ' "$work/entries")
[ -z "$odd" ] || { echo "entries of $zip not as they should be (each dated $date, with no extra field):"; echo "$odd"; exit 1; }
names=$(run zipinfo -1 "$zip")
[ "$names" = "$(LC_ALL=C sort <<<"$names")" ] || { echo "the entries are not in the order of their names:"; echo "$names"; exit 1; }

# As a user unpacks it.
run unzip "$zip" -d "$work/root" >/dev/null
files=(LICENSE.txt LISEZMOI.txt README.txt NOTICE-demangler.txt NOTICE-fast_float.txt NOTICE-gcc-runtime.txt
       NOTICE-mingw-w64.txt NOTICE-ryu.txt dayfare.exe duofare.exe hometax.exe quadfare.exe)
[ "$lines" = 0 ] || files+=(NOTICE-libbacktrace.txt)
expected=$(printf '%s\n' "${files[@]}" | LC_ALL=C sort | tr '\n' ' ')
actual=$(cd "$work/root" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$actual" = "$expected" ] || { printf 'the .zip holds: %s\nnot: %s\n' "$actual" "$expected"; exit 1; }
bom=$'\xEF\xBB\xBF'
for text in "$work"/root/*.txt; do
  # Every LF is preceded by a CR, and the text ends with a line end.
  if LC_ALL=C grep -q $'[^\r]$' "$text" || LC_ALL=C grep -q '^$' "$text" || [ -n "$(tail -c 1 "$text" | tr -d '\n')" ]; then
    echo "$(basename "$text") is not in CR LF"; exit 1
  fi
  # ASCII, or UTF-8 that begins with the byte-order mark, which Windows tools
  # need to read it as UTF-8, and has no other.
  if LC_ALL=C grep -q $'[\x80-\xFF]' "$text"; then
    [ "$(head -c 3 "$text")" = "$bom" ] || { echo "$(basename "$text") is UTF-8 without a byte-order mark"; exit 1; }
    iconv -f UTF-8 -t UTF-8 "$text" >/dev/null 2>&1 || { echo "$(basename "$text") is not UTF-8"; exit 1; }
    [ "$(LC_ALL=C grep -c "$bom" "$text")" = 1 ] || { echo "$(basename "$text") has a byte-order mark within it"; exit 1; }
  fi
done

# Each notice is its component's own licence, not a packager's account of it.
while read -r notice text; do
  if [ "$notice" = NOTICE-libbacktrace.txt ] && [ "$lines" = 0 ]; then continue; fi
  tr -d '\r' <"$work/root/$notice" | grep -qF "$text" || { echo "$notice lacks: $text"; exit 1; }
  if grep -qi 'packaged for Debian' "$work/root/$notice"; then echo "$notice is a packager's file"; exit 1; fi
done <<'EOF'
NOTICE-gcc-runtime.txt GCC RUNTIME LIBRARY EXCEPTION
NOTICE-gcc-runtime.txt GNU GENERAL PUBLIC LICENSE
NOTICE-ryu.txt Copyright 2018 Ulf Adams
NOTICE-ryu.txt Boost Software License - Version 1.0
NOTICE-fast_float.txt Copyright (c) 2021 The fast_float authors
NOTICE-libbacktrace.txt Redistribution and use in source and binary forms
NOTICE-demangler.txt gives you unlimited permission to link
NOTICE-mingw-w64.txt mingw-w64-libraries/winpthreads
EOF

# Both READMEs name every notice the .zip holds.
for notice in "$work"/root/NOTICE-*.txt; do
  for readme in README.txt LISEZMOI.txt; do
    tr -d '\r' <"$work/root/$readme" | grep -qF "($(basename "$notice"))" ||
      { echo "$readme does not name $(basename "$notice")"; exit 1; }
  done
done

# The dialogue of each README is what duofare writes with its entries piped:
# README.txt's as an English Windows shows it, LISEZMOI.txt's as a French one
# does. Wine takes the regional settings from LC_ALL (C is English); the
# French locale is made here, as the system may lack it.
mkdir -p "$work/locale"
localedef -c -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" 2>/dev/null ||
  [ -f "$work/locale/fr_FR.UTF-8/LC_NUMERIC" ] || { echo "cannot make the locale fr_FR.UTF-8 (Debian: locales)"; exit 1; }
# under_wine PROGRAM LOCALE: the program with the piped input, under that
# locale, its two streams together.
under_wine() {
  (cd "$work/root" && env -u LANG -u LC_NUMERIC -u LANGUAGE LOCPATH="$work/locale" LC_ALL="$2" \
     WINEDEBUG=-all "$wine" "$1.exe" 2>&1)
}
# check_dialogue README LOCALE: piped, the entries (the end of each line but
# the last) are not echoed, so the prompts follow one another, then the
# price line; one more line for the closing pause, and the status is 0.
check_dialogue() {
  local readme=$1 locale=$2 shown line entries="" expected="" out
  shown=$(tr -d '\r' <"$work/root/$readme" | sed -n '/^  jours = /,/^  le prix de la location = /{s/^  //;p}')
  [[ $shown == *$'\nle prix de la location = '* ]] || { echo "$readme shows no dialogue of duofare"; exit 1; }
  while IFS= read -r line; do
    if [[ $line == "le prix de la location = "* ]]; then
      expected+=$line$'\r\n'
    else
      expected+="${line% *} "
      entries+="${line##* }"$'\n'
    fi
  done <<<"$shown"
  out=$(printf '%s\n' "$entries" | under_wine duofare "$locale"; echo "[$?]")
  [ "$out" = "${expected}[0]" ] ||
    { printf 'the dialogue in %s is not what duofare shows under %s:\n%s\n' "$readme" "$locale" "$out"; exit 1; }
}
check_dialogue README.txt C
check_dialogue LISEZMOI.txt fr_FR.UTF-8

# The example in the READMEs: the report, then the pending label, two spaces
# in; hexadecimal digits stand for any address.
label=$(printf '1\n1\nnan\n' | (cd "$work/root" && WINEDEBUG=-all "$wine" quadfare.exe 2>"$work/err"); echo x)
[ "$label" = "jour = code = km = prix = x" ] || { echo "unexpected output: $label"; exit 1; }
if [ "$lines" = 0 ]; then
  grep -q '^An unhandled exception occurred at' <(tr -d '\r' <"$work/err") ||
    { echo "no failure report from quadfare.exe:"; cat "$work/err"; exit 1; }
  echo "the .zip unpacks and runs; built without line tables, its report is not the READMEs' example"
  exit 0
fi
report=$(tr -d '\r' <"$work/err" | sed 's/[0-9A-F]\{16\}/ADDRESS/g'; echo "prix = "; echo x)
for readme in README.txt LISEZMOI.txt; do
  shown=$(tr -d '\r' <"$work/root/$readme" | sed -n '/^  An unhandled/,/^  prix = $/p' |
          sed 's/^  //; s/[0-9A-F]\{16\}/ADDRESS/g'; echo x)
  if [ "$shown" != "$report" ]; then
    printf 'the report in %s is not the program output:\n%s\n---\n%s\n' "$readme" "$shown" "$report"
    exit 1
  fi
done
echo "the .zip unpacks and runs"
