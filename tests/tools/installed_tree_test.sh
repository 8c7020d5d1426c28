#!/bin/sh
# Installs a build (DESTDIR, under a prefix of its own) and checks that the installed files
# point only at installed files: every relative link in the installed documents
# (tools/check-doc-links.sh), each desktop entry's program, the program's library that the
# installed program loads, and the paths the manual page names.
#   tests/tools/installed_tree_test.sh BUILD
set -eu
[ "$#" -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
tools="$(cd "$(dirname "$0")/../.." && pwd)/tools"
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/opt/ironmaw-installed-tree-test

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
tree=$root$prefix
failures=0

"$tools/check-doc-links.sh" "$tree" || failures=$((failures + 1))

for entry in "$tree"/share/applications/*.desktop; do
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  case "$program" in
    "$prefix"/*) ;;
    *) echo "$(basename "$entry"): Exec=$program is not under $prefix"; failures=$((failures + 1)); continue ;;
  esac
  if [ -x "$root$program" ]; then
    echo "$(basename "$entry"): Exec=$program, installed"
  else
    echo "$(basename "$entry"): Exec=$program is not installed"; failures=$((failures + 1))
  fi
done

# The installed program loads the installed library, found from the program's own folder: a
# command line the front leaves to the program (the version after --window) loads it. It
# exports its entry point alone.
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$tree/share/applications/ironmaw.desktop")
library=$(LD_DEBUG=files "$root$program" --window --version 2>&1 >/dev/null |
  sed -n 's/^[[:space:]]*[0-9]*:[[:space:]]*file=\([^ ]*\/libironmaw\.so\) .*/\1/p' | head -n 1)
case $(realpath -e "$library" 2>/dev/null) in
  "$root$prefix"/*)
    echo "$program loads $(realpath -e "$library" | sed "s|^$root||")"
    exports=$(readelf --dyn-syms -W "$library" |
      awk '$7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK") { print $8 }' | sort -u)
    if [ "$exports" != ironmaw_main ]; then
      echo "the library exports more than ironmaw_main:"; echo "$exports" | head -n 5
      failures=$((failures + 1))
    fi ;;
  *) echo "$program loads no library of the installed tree ('$library')"; failures=$((failures + 1)) ;;
esac
if [ "$("$root$program" --window --version)" != "$("$root$program" --version)" ]; then
  echo "$program: the program's version and the front's differ"; failures=$((failures + 1))
fi

# The manual page names the documents by their installed paths.
paths=$(gzip -dc "$tree/share/man/man6/ironmaw.6.gz" | grep -oE "$prefix/[^ ]*[^ .]" | sort -u)
[ -n "$paths" ] || { echo "the manual page names no installed path"; failures=$((failures + 1)); }
for path in $paths; do
  if [ -e "$root$path" ]; then echo "ironmaw.6: $path, installed"
  else echo "ironmaw.6: $path is not installed"; failures=$((failures + 1)); fi
done
[ "$failures" -eq 0 ]
