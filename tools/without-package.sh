#!/bin/sh
# Runs a command as on a machine that lacks one Debian package's files (by default
# libvterm-dev): in a private mount namespace, the folders holding them are overlaid with
# whiteouts, so the files are not there for the command, while the rest of the system stays
# as it is. Whatever the command installs lands in the overlay and is gone afterwards. Needs
# root (unshare -m, overlayfs).
#   tools/without-package.sh [-p PACKAGE] COMMAND...
set -eu
package=libvterm-dev
if [ "${1:-}" = "-p" ]; then package=$2; shift 2; fi
[ "$#" -gt 0 ] || { echo "usage: $0 [-p PACKAGE] COMMAND..." >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (a mount namespace)" >&2; exit 1; }

if [ -z "${IRONMAW_INSIDE_NAMESPACE:-}" ]; then
  IRONMAW_INSIDE_NAMESPACE=1 exec unshare -m --propagation private "$0" -p "$package" "$@"
fi

scratch=$(mktemp -d)
mount -t tmpfs ironmaw-overlay "$scratch"
# The package's files under /usr/include and /usr/lib (its documentation stays).
for top in $(dpkg -L "$package" | awk -F/ '$2 == "usr" && ($3 == "include" || $3 == "lib") {
                                            print "/" $2 "/" $3 }' | sort -u); do
  upper="$scratch/upper$top"
  mkdir -p "$upper" "$scratch/work$top"
  dpkg -L "$package" | while read -r file; do
    case "$file" in "$top"/*) ;; *) continue ;; esac
    # Files, and links to files: folders stay (other packages share them).
    [ -d "$file" ] && [ ! -L "$file" ] && continue
    [ -e "$file" ] || [ -L "$file" ] || continue
    mkdir -p "$upper$(dirname "${file#"$top"}")"
    mknod "$upper${file#"$top"}" c 0 0  # a whiteout: the file is not there
  done
  mount -t overlay overlay -o "lowerdir=$top,upperdir=$upper,workdir=$scratch/work$top" "$top"
done
exec "$@"
