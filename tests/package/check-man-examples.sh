#!/usr/bin/env bash
# Each example of a manual page or a Markdown README is what the program does.
# A comment above the example gives the input, a printf piped into the
# program, and perhaps a locale:
#   .\" Run: printf '12\nNan\n1\n' | duofare                   (before .nf ... .fi)
#   <!-- Run: printf '12\n250\n1\n' | LANG=fr_FR.UTF-8 duofare -->  (before ```)
# The example shows the session as a terminal does: the k-th entry typed at the
# end of the k-th line (each program asks all its questions before it writes
# anything else). Piped, nothing is echoed, so the example without its entries
# and their line ends is what the program writes to standard output and
# standard error together, in that order; the failure report in it (from "An
# unhandled exception occurred at" to its empty line) is what goes to standard
# error, the rest what goes to standard output, and the exit status is 217
# with a report, 0 without. The output must end every line with CR LF; then
# each stream is compared exactly, except that any 16 hexadecimal digits stand
# for any address and the last line of an example stands for the last line of
# the output with or without its line end.
# The examples are the shipped build's, with source lines and demangled
# names: another build is skipped (FARES_TEST_NAMES=0 says names are missing).
#   check-man-examples.sh CONFIGURATION PROGRAM_DIR... -- FILE...
set -euo pipefail
if [ "$1" != RelWithDebInfo ]; then
  echo "the examples are the optimised build's reports, not the $1 build's"
  exit 77
fi
if [ "${FARES_TEST_NAMES:-1}" != 1 ]; then
  echo "built without source lines or the demangler: the examples show demangled names in their lines"
  exit 77
fi
shift
dirs=()
while [ "$1" != "--" ]; do dirs+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report_start='An unhandled exception occurred at $'
status=0
fail() { printf '%s\n' "$*"; status=1; }

# The text of a file, trailing line ends included.
text_of() { cat "$1"; echo x; }
# Addresses masked.
mask() { sed 's/[0-9A-F]\{16\}/ADDRESS/g'; }

# The examples of FILE, each as "command<TAB>first line of its block".
examples() {
  case "$1" in
    *.md) sed -n 's/^<!-- Run: \(.*\) -->$/\1/p' "$1" ;;
    *) sed -n 's/^\.\\" Run: \(.*\)$/\1/p' "$1" ;;
  esac
}

# The lines of the example that follows the Nth comment of FILE, unescaped.
block() {
  local file=$1 n=$2
  case "$file" in
    *.md) awk -v n="$n" '/^<!-- Run: /{seen++; next} seen==n && !open && /^```/{open=1; next}
                          seen==n && open && /^```/{exit} seen==n && open' "$file" ;;
    *) awk -v n="$n" '/^\.\\" Run: /{seen++; next} seen==n && !open && /^\.nf$/{open=1; next}
                       seen==n && open && /^\.fi$/{exit} seen==n && open' "$file" |
       sed -e 's/\\-/-/g' -e 's/\\ / /g' -e 's/\\&//g' -e 's/\\e/\\/g' ;;
  esac
}

# The example without the entries of INPUT: what the programs write, piped.
piped() {
  awk -v inputs="$2" '
    BEGIN { while ((getline line < inputs) > 0) entry[++n] = line }
    NR <= n {
      e = entry[NR]
      if (length($0) < length(e) || substr($0, length($0) - length(e) + 1) != e) {
        print "line " NR " does not end with the entry \"" e "\"" > "/dev/stderr"; exit 2
      }
      printf "%s", substr($0, 1, length($0) - length(e)); next
    }
    { print }
    END { if (NR < n) { print "fewer lines than entries" > "/dev/stderr"; exit 2 } }' "$1"
}

# A locale that the system may lack, made in the work folder.
locale_for() {
  local name=$1
  [ -d "$work/locale/$name" ] && return 0
  mkdir -p "$work/locale"
  localedef -c -i "${name%%.*}" -f "${name#*.}" "$work/locale/$name" 2>/dev/null ||
    [ -f "$work/locale/$name/LC_NUMERIC" ] || { echo "cannot make the locale $name (Debian: locales)"; exit 1; }
}

# check FILE N COMMAND: the Nth example of FILE against the program.
check() {
  local file=$1 n=$2 command=$3 format settings name program d
  local re="^printf '([^']*)' \| ((LANG|LC_ALL|LC_NUMERIC)=[^ ]+ )*([a-z]+)$"
  [[ $command =~ $re ]] || { fail "$file: not a command of the form printf '...' | [LANG=...] program: $command"; return; }
  format=${BASH_REMATCH[1]}
  name=${BASH_REMATCH[4]}
  settings=${command#*| }
  settings=${settings%"$name"}
  program=""
  for d in "${dirs[@]}"; do
    if [ -z "$program" ] && [ -x "$d/$name" ]; then program="$d/$name"; fi
  done
  [ -n "$program" ] || { fail "$file: no program $name"; return; }
  local environment=(env -u LC_ALL -u LANG -u LC_NUMERIC -u LANGUAGE -u LOCPATH)
  local setting
  for setting in $settings; do
    locale_for "${setting#*=}"
    environment+=("$setting" "LOCPATH=$work/locale")
  done

  # shellcheck disable=SC2059 # the input is the example's printf format
  printf "$format" >"$work/input"
  block "$file" "$n" | mask >"$work/shown"
  if ! piped "$work/shown" "$work/input" >"$work/expected" 2>"$work/why"; then
    fail "$file: example $n ($command): $(cat "$work/why")"; return
  fi
  local expected report="" out_part
  expected=$(text_of "$work/expected"); expected=${expected%x}
  out_part=$expected
  if [[ $expected == *"$report_start"* ]]; then
    local before=${expected%%"$report_start"*}
    local rest=${expected#"$before"}
    report=${rest%%$'\n\n'*}$'\n\n'
    out_part=$before${rest#"$report"}
  fi

  local code=0
  "${environment[@]}" "$program" <"$work/input" >"$work/both" 2>&1 || code=$?
  "${environment[@]}" "$program" <"$work/input" >"$work/out" 2>"$work/err" || true
  local stream
  for stream in both out err; do
    if [ "$(tr -cd '\n' <"$work/$stream" | wc -c)" != "$(LC_ALL=C grep -c $'\r$' "$work/$stream" || true)" ]; then
      fail "$file: example $n ($command): a line of the $stream output does not end with CR LF"
    fi
    sed 's/\r$//' "$work/$stream" >"$work/$stream.raw"
    mask <"$work/$stream.raw" >"$work/$stream.text"
  done
  local both out err
  both=$(text_of "$work/both.text"); both=${both%x}
  out=$(text_of "$work/out.text"); out=${out%x}
  err=$(text_of "$work/err.text"); err=${err%x}
  local expected_code=0
  [ -z "$report" ] || expected_code=217
  if [ "${expected%$'\n'}" != "${both%$'\n'}" ] || [ "$report" != "$err" ] ||
     [ "${out_part%$'\n'}" != "${out%$'\n'}" ] || [ $code -ne $expected_code ]; then
    fail "$file: example $n is not what $name does ($command):"
    printf -- '--- shown, without the entries (exit status %s):\n%s\n--- standard output and error (exit status %s):\n%s\n--- standard error:\n%s\n' \
      "$expected_code" "$expected" "$code" "$(cat "$work/both.raw")" "$(cat "$work/err.raw")"
  fi
}

count=0
for file in "$@"; do
  n=0
  while IFS= read -r command; do
    n=$((n + 1))
    check "$file" "$n" "$command"
  done < <(examples "$file")
  [ $n -gt 0 ] || fail "$file: no example"
  count=$((count + n))
done
[ $status -eq 0 ] && echo "$count examples in $# files show what the programs do"
exit $status
