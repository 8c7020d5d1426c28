#!/bin/sh
# Installs the Debian packages that a purpose (run, test or ci) needs and this machine lacks,
# as tools/packages.txt lists them: `make run`, `make test` and .ci/run call it before CMake
# runs (the CMake build itself never installs anything).
#
# A package is missing when dpkg does not have it, or when its files are not there (its check
# in the list fails: then it is installed again). Run as root the script calls apt-get itself,
# otherwise through sudo; where neither can work, or on a system without apt-get, it stops
# with one line naming what to install.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
case "${1:-}" in
  run) purposes="run" ;;
  test) purposes="run test" ;;
  ci) purposes="run test ci" ;;
  web) purposes="web" ;;
  *) echo "usage: $0 run|test|ci|web" >&2; exit 2 ;;
esac

# Whether the files behind a check are there (a package without a check passes).
present() {
  case "$1" in
    pc:*) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "${1#pc:}" ;;
    cmd:*) command -v "${1#cmd:}" >/dev/null 2>&1 ;;
    *) return 0 ;;
  esac
}

has_dpkg=false
command -v dpkg-query >/dev/null 2>&1 && has_dpkg=true
have_pkg_config=false
command -v pkg-config >/dev/null 2>&1 && have_pkg_config=true

missing=""
reinstall=false
# The list: purpose, package, then a check where the third field is one.
lines=$(awk -v wanted=" $purposes " '
  $1 !~ /^#/ && NF >= 2 && index(wanted, " " $1 " ") {
    check = ($3 ~ /^(pc|cmd):/) ? $3 : "-"
    print $2, check
  }' "$here/packages.txt")
while read -r package check; do
  [ -n "$package" ] || continue
  if $has_dpkg; then
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $package"
    elif [ "${check#pc:}" != "$check" ] && ! $have_pkg_config; then
      : # pkg-config is missing itself (and listed): dpkg's word stands for the rest
    elif ! present "$check"; then
      missing="$missing $package"
      reinstall=true
    fi
  elif [ "$check" != "-" ] && ! present "$check"; then
    # Without dpkg only the check can tell; a package without one is taken to be there.
    missing="$missing $package"
  fi
done <<LIST
$lines
LIST
[ -z "$missing" ] && exit 0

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
