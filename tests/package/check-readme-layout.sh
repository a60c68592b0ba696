#!/usr/bin/env bash
# The README's layout names every folder of the source tree down to two levels
# (as `tests/unit/`), and each file of cmake/ by its name: a folder added or
# renamed without a word in the layout fails here.
#   check-readme-layout.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
layout=$(sed -n '/^### Layout$/,/^### /p' "$source_dir/README.md")
[ -n "$layout" ] || { echo "README.md has no Layout section"; exit 1; }
# The tree's files: git's list in a checkout, else every file but the builds'.
if [ -e "$source_dir/.git" ]; then
  command -v git >/dev/null || { echo "git is missing (Debian: git)"; exit 1; }
  files=$(git -C "$source_dir" ls-files)
else
  files=$(cd "$source_dir" && find . -path ./build -prune -o -type f -print | sed 's|^\./||')
fi
[ -n "$files" ] || { echo "no files in $source_dir"; exit 1; }
status=0
while IFS= read -r folder; do
  [[ $layout == *"\`$folder/"* ]] || { echo "the layout does not name $folder/"; status=1; }
done < <(printf '%s\n' "$files" | awk -F/ 'NF > 1 { print $1 } NF > 2 { print $1 "/" $2 }' | sort -u)
while IFS= read -r file; do
  # In backticks, so that a name is not found inside a longer one.
  [[ $layout == *"\`$(basename "$file")\`"* ]] || { echo "the layout does not name $file"; status=1; }
done < <(printf '%s\n' "$files" | grep '^cmake/[^/]*$')
[ $status -eq 0 ] && echo "the layout names every folder and every file of cmake/"
exit $status
