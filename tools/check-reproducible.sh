#!/bin/sh
# Builds the Debian packages twice from the same source, in two folders of different names
# and depths (OUT/first and OUT/second/elsewhere), and compares them byte for byte: the
# binary package and its debug symbols must be the same files. Prints each package's SHA-256
# from both builds; on a difference, shows it with diffoscope where that is installed.
#   tools/check-reproducible.sh OUT
set -eu
if [ "$#" -ne 1 ]; then echo "usage: $0 OUT" >&2; exit 2; fi
here=$(cd "$(dirname "$0")" && pwd)
out=$1
rm -rf "$out/first" "$out/second"
mkdir -p "$out"
for folder in "$out/first" "$out/second/elsewhere"; do
  echo "== building in $folder"
  "$here/build-package.sh" "$folder" >"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
done

differences=0
for first in "$out"/first/*.deb; do
  second="$out/second/elsewhere/$(basename "$first")"
  sha256sum "$first" "$second"
  if ! cmp -s "$first" "$second"; then
    echo "differs: $(basename "$first")"
    differences=$((differences + 1))
    if command -v diffoscope >/dev/null 2>&1; then diffoscope "$first" "$second" || true; fi
  fi
done
[ "$differences" -eq 0 ] || exit 1
echo "the packages are the same in both folders"
