#!/bin/sh
# Checks that every relative link in the Markdown and HTML documents under an install tree
# (or any folder) leads to a file inside that tree: Markdown links and pictures, and the src
# and href attributes of HTML written into them. Links with a scheme (https:, mailto:), to an
# absolute path or to a place in the same page are not relative and are left alone.
#   tools/check-doc-links.sh ROOT
# Prints each document with its number of relative links, and every broken one; exits 1 if
# any is broken or no document is found.
set -eu
if [ "$#" -ne 1 ] || [ ! -d "$1" ]; then echo "usage: $0 ROOT" >&2; exit 2; fi
root=$(cd "$1" && pwd -P)

documents=$(find "$root" -type f \( -name '*.md' -o -name '*.md.gz' -o -name '*.html' \) | sort)
[ -n "$documents" ] || { echo "no documents under $root" >&2; exit 1; }

broken=0
while IFS= read -r document; do
  case "$document" in *.gz) read_it="gzip -dc" ;; *) read_it="cat" ;; esac
  folder=$(dirname "$document")
  # The targets: "](TARGET)" or "](TARGET "title")", and src="TARGET" or href="TARGET".
  targets=$($read_it "$document" |
    grep -oE '\]\([^) ]+|(src|href)="[^"]*"' |
    sed -E 's/^\]\(//; s/^(src|href)="//; s/"$//') || true
  count=0
  for target in $targets; do
    case "$target" in
      '#'* | /* | [a-zA-Z]*:*) continue ;;
    esac
    count=$((count + 1))
    file=${target%%#*}
    if [ ! -f "$folder/$file" ]; then
      echo "broken: ${document#"$root"/} -> $target (no such file)"
      broken=$((broken + 1))
      continue
    fi
    resolved=$(cd "$(dirname "$folder/$file")" && pwd -P)/$(basename "$file")
    case "$resolved" in
      "$root"/*) ;;
      *) echo "broken: ${document#"$root"/} -> $target (outside $root)"; broken=$((broken + 1)) ;;
    esac
  done
  echo "${document#"$root"/}: $count relative links"
done <<DOCUMENTS
$documents
DOCUMENTS
[ "$broken" -eq 0 ] || { echo "$broken broken links" >&2; exit 1; }
