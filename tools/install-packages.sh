#!/bin/sh
# Installs the Debian packages that the given purposes need and this machine lacks, as
# tools/packages.txt lists them; `make run`, `make test` and .ci/run call it before CMake runs
# (the CMake build itself never installs anything).
#   tools/install-packages.sh [--check] PURPOSE...
# A purpose is one named in the list's first column, or `all` for every one. With --check
# nothing is installed: the missing packages are named in one line (status 1), as `make` and
# `make install` do, which need only what building the program needs.
#
# A package is there when dpkg's status for it ends in "installed" (so a held package is
# there: "hold ok installed"), and the files its check names are there too (otherwise it is
# installed again). On a system without dpkg only the check can tell, and a package without
# one is taken to be there. Run as root the script calls apt-get itself, otherwise through
# sudo; where neither can work, or on a system without apt-get, it stops with one line naming
# what to install.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
list="$here/packages.txt"

usage() {
  echo "usage: $0 [--check] PURPOSE... (purposes: all$(known | sed 's/^/ /' | tr -d '\n'))" >&2
  exit 2
}
# The purposes the list names, one a line, in their first order.
known() { awk '$1 !~ /^#/ && NF >= 2 && !seen[$1]++ { print $1 }' "$list"; }

check_only=false
if [ "${1:-}" = "--check" ]; then check_only=true; shift; fi
[ "$#" -gt 0 ] || usage
purposes=" "
for purpose do
  if [ "$purpose" = all ]; then
    purposes="$purposes$(known | tr '\n' ' ')"
  elif known | grep -qx -- "$purpose"; then
    purposes="$purposes$purpose "
  else
    echo "$0: no purpose \"$purpose\" in tools/packages.txt" >&2
    usage
  fi
done

# Whether the files behind a check are there (a package without a check passes).
present() {
  case "$1" in
    pc:*) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "${1#pc:}" ;;
    cmd:*) command -v "${1#cmd:}" >/dev/null 2>&1 ;;
    *) return 0 ;;
  esac
}

# Whether dpkg has the package installed: a status line (one for each architecture) whose last
# word is "installed" ("install ok installed", "hold ok installed"; not "half-installed",
# "config-files" or "not-installed").
dpkg_has() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | awk '$NF == "installed" { found = 1 }
                                                         END { exit !found }'
}

has_dpkg=false
command -v dpkg-query >/dev/null 2>&1 && has_dpkg=true
have_pkg_config=false
command -v pkg-config >/dev/null 2>&1 && have_pkg_config=true

missing=""
reinstall=false
# The list: purpose, package, then a check where the third field is one.
lines=$(awk -v wanted="$purposes" '
  $1 !~ /^#/ && NF >= 2 && index(wanted, " " $1 " ") && !seen[$2]++ {
    check = ($3 ~ /^(pc|cmd):/) ? $3 : "-"
    print $2, check
  }' "$list")
while read -r package check; do
  [ -n "$package" ] || continue
  if $has_dpkg; then
    if ! dpkg_has "$package"; then
      missing="$missing $package"
    elif [ "${check#pc:}" != "$check" ] && ! $have_pkg_config; then
      : # pkg-config is missing itself (and listed): dpkg's word stands for the rest
    elif ! present "$check"; then
      missing="$missing $package"
      reinstall=true
    fi
  elif [ "$check" != "-" ] && ! present "$check"; then
    missing="$missing $package"
  fi
done <<LIST
$lines
LIST
[ -z "$missing" ] && exit 0

if $check_only; then
  echo "ironmaw needs:$missing (Debian/Ubuntu names); as root, run: apt-get install$missing" >&2
  exit 1
fi
if ! command -v apt-get >/dev/null 2>&1; then
  echo "ironmaw needs:$missing (Debian/Ubuntu names): install them, or their equivalents, with this system's package manager" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "ironmaw needs:$missing; as root, run: apt-get install$missing" >&2
  exit 1
fi
again=""
$reinstall && again="--reinstall"
echo "ironmaw: installing$missing" >&2
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086
if ! { $as_root apt-get update -qq && $as_root apt-get install -y -qq --no-install-recommends $again $missing; }; then
  echo "ironmaw needs:$missing, and installing them failed; as root, run: apt-get install$missing" >&2
  exit 1
fi
