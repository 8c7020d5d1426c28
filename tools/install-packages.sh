#!/bin/sh
# Installs the Debian packages that a purpose (run, test, ci) needs and this machine lacks, as
# listed in tools/packages.txt. Run as root it calls apt-get itself, otherwise through sudo;
# where neither can work it stops with one line naming what to install.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
case "${1:-}" in
  run) purposes="run" ;;
  test) purposes="run test" ;;
  ci) purposes="run test ci" ;;
  *) echo "usage: $0 run|test|ci" >&2; exit 2 ;;
esac

wanted=""
for purpose in $purposes; do
  wanted="$wanted $(awk -v p="$purpose" '$1 == p { print $2 }' "$here/packages.txt")"
done

missing=""
if command -v dpkg-query >/dev/null 2>&1; then
  for package in $wanted; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing="$missing $package"
  done
else
  missing="$wanted"
fi
[ -z "$missing" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "ironmaw needs these Debian/Ubuntu packages or their equivalents on this system:$missing" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  run_as_root=""
elif command -v sudo >/dev/null 2>&1; then
  run_as_root="sudo"
else
  echo "ironmaw needs these packages; as root, run: apt-get install$missing" >&2
  exit 1
fi
echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$run_as_root apt-get update -qq
# shellcheck disable=SC2086
$run_as_root apt-get install -y -qq --no-install-recommends $missing
