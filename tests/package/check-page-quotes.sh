#!/usr/bin/env bash
# A text of the program quoted in a manual page (« ... » in French, “ ... ” in
# English) comes out as the page writes it: on one line, its blanks not
# stretched when the line is justified. Each page is rendered at a few line
# lengths, since justification stretches different lines at each. Every quote
# the source opens (outside comments) must come out, so that a page whose
# quotes the rendering lost, or never wrote as the check reads them, fails.
#   check-page-quotes.sh PAGE...
set -euo pipefail
source "$(dirname "$0")/package-lib.sh"
command -v perl >/dev/null || { echo "perl is missing (Debian: perl-base)"; exit 1; }
status=0
for page in "$@"; do
  [ -r "$page" ] || { echo "$page: cannot be read"; status=1; continue; }
  # Openers as a page writes them: \(Fo or « in French, \(lq or “ in English.
  written=$({ grep -v '^[.'"'"'][[:blank:]]*\\"' "$page" || true; } |
    { grep -o -e '\\(Fo' -e '\\\[Fo\]' -e '«' -e '\\(lq' -e '\\\[lq\]' -e '“' || true; } | wc -l)
  [ "$written" -gt 0 ] || { echo "$page: quotes no text of the program, nothing to check"; status=1; continue; }
  for length in $(seq 50 5 100); do
    rendered=$(LC_ALL=C.UTF-8 run groff -man -Tutf8 -P-cbou -rLL=${length}n "$page")
    shown=$(printf '%s\n' "$rendered" | { grep -o -e '«' -e '“' || true; } | wc -l)
    if [ "$shown" -ne "$written" ]; then
      printf '%s, lines of %s columns: %s quoted texts in the source, %s to check in the page\n' \
        "$page" "$length" "$written" "$shown"
      status=1
      continue
    fi
    # A quote's text starts and ends with one blank inside « »; “ ” has none.
    faults=$(printf '%s\n' "$rendered" | perl -CSD -Mutf8 -ne '
      chomp; my $l = $_;
      for my $q ($l =~ /«([^»]*)»/g) { print "$l\n" if $q !~ /^ / || $q =~ /^ .*  .* $/ || $q =~ /^  / }
      print "$l\n" if ($l =~ tr/«//) != ($l =~ tr/»//);
      for my $q ($l =~ /“([^”]*)”/g) { print "$l\n" if $q =~ /  / }
      print "$l\n" if ($l =~ tr/“//) != ($l =~ tr/”//);')
    if [ -n "$faults" ]; then
      printf '%s, lines of %s columns: a quoted text broken or stretched:\n%s\n' "$page" "$length" "$faults"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "the quoted texts of $# pages come out as written"
exit $status
