#!/bin/bash
# Builds the Debian packages (the program and its debug symbols) from debian/, as a
# distribution would: `dpkg-buildpackage -us -uc -b` on a copy of the source tree in
# OUT/ironmaw-VERSION, so that the build's files stay out of the working tree; the .deb files,
# the .buildinfo and the .changes land in OUT. Only the files git tracks are copied (all but
# build folders outside git), with uncommitted changes as they are.
#   tools/build-package.sh [--source] OUT
# With --source, the source package instead (`dpkg-buildpackage -us -uc -S`: the .dsc and its
# tarball). DEB_BUILD_OPTIONS passes through (parallel=N sets the jobs).
set -euo pipefail
build=-b
if [ "${1:-}" = "--source" ]; then build=-S; shift; fi
if [ "$#" -ne 1 ]; then echo "usage: $0 [--source] OUT" >&2; exit 2; fi
source_tree=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$source_tree/debian/changelog" -S Version)
copy="$out/ironmaw-$version"

rm -rf "$copy"
mkdir -p "$copy"
if git -C "$source_tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files that are still there (a file deleted but not yet committed is left out).
  (cd "$source_tree" && git ls-files -z --cached |
     while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done |
     tar --null -T - -cf -) | tar -xf - -C "$copy"
else
  (cd "$source_tree" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$copy"
fi
rm -f "$out"/ironmaw_"$version"* "$out"/ironmaw-dbgsym_"$version"_*.deb
(cd "$copy" && dpkg-buildpackage -us -uc "$build")
ls "$out"/ironmaw*_"$version"*
