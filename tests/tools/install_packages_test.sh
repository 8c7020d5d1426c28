#!/bin/sh
# tools/install-packages.sh over a table of cases: dpkg's status of each package, root or not,
# sudo there or not, and the arguments. Each case runs the script with a PATH of fakes only
# (dpkg-query reads the case's states, apt-get and sudo write what they were asked to a log,
# id answers the case's user id) beside a list of its own, and checks the exit status, every
# apt-get call (through sudo or not) and the message.
set -eu
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/install-packages.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The case's list: one package of each purpose, "gone" checked by a program nobody has.
cat >"$work/packages.txt" <<'LIST'
# purpose package check what
run  alpha                 the first
run  beta                  the second
run  gamma  cmd:no-such-program-anywhere  files checked
test delta                 a test package
LIST

# Runs one case. $1 name, $2 arguments, $3 user id, $4 sudo (yes/no), $5 dpkg's states
# ("package=status;..."; a package left out is unknown to dpkg; "-" for no dpkg at all),
# $6 the expected status, $7 the expected calls ("-" for none; "/" between calls), $8 a text
# the message must hold ("-" for an empty message).
failures=0
run_case() {
  name=$1 arguments=$2 uid=$3 sudo=$4 states=$5 want_status=$6 want_calls=$7 want_message=$8
  case_dir="$work/case"
  rm -rf "$case_dir"
  mkdir -p "$case_dir/tools" "$case_dir/bin"
  cp "$script" "$case_dir/tools/"
  cp "$work/packages.txt" "$case_dir/tools/"
  for tool in awk sed grep tr cat dirname; do ln -s "$(command -v "$tool")" "$case_dir/bin/$tool"; done
  : >"$case_dir/calls"
  if [ "$states" != "-" ]; then
    printf '%s\n' "$states" | tr ';' '\n' >"$case_dir/states"
    cat >"$case_dir/bin/dpkg-query" <<'FAKE'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE: the package's status lines from the case's states.
for package do :; done
found=false
while IFS='=' read -r name status; do
  if [ "$name" = "$package" ]; then printf '%s\n' "$status"; found=true; fi
done <"$FAKE/states"
$found || { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
FAKE
  fi
  cat >"$case_dir/bin/apt-get" <<'FAKE'
#!/bin/sh
printf '%s%s\n' "${AS_SUDO:+sudo }" "apt-get $*" >>"$FAKE/calls"
[ "$1" != install ] || [ -z "${FAKE_APT_FAILS:-}" ]
FAKE
  printf '#!/bin/sh\necho %s\n' "$uid" >"$case_dir/bin/id"
  if [ "$sudo" = yes ]; then
    printf '#!/bin/sh\nAS_SUDO=1 exec "$@"\n' >"$case_dir/bin/sudo"
  fi
  chmod +x "$case_dir/bin/"*
  status=0
  # shellcheck disable=SC2086 # the arguments split into words
  FAKE=$case_dir PATH=$case_dir/bin FAKE_APT_FAILS=${FAKE_APT_FAILS:-} \
    /bin/sh "$case_dir/tools/install-packages.sh" $arguments >"$case_dir/out" 2>&1 || status=$?
  calls=$(sed 's/^/\//' "$case_dir/calls" | tr -d '\n' | sed 's/^\///')
  [ -n "$calls" ] || calls=-
  message=$(cat "$case_dir/out")
  problem=""
  [ "$status" = "$want_status" ] || problem="status $status, not $want_status"
  [ "$calls" = "$want_calls" ] || problem="$problem; calls \"$calls\", not \"$want_calls\""
  if [ "$want_message" = "-" ]; then
    [ -z "$message" ] || problem="$problem; a message where none was wanted"
  else
    case "$message" in *"$want_message"*) ;; *) problem="$problem; no \"$want_message\" in the message" ;; esac
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name: ${problem#; }"
    [ -z "$message" ] || echo "  said: $message"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

ok="install ok installed"
held="hold ok installed"
gone="unknown ok not-installed"
all_ok="alpha=$ok;beta=$ok;gamma=$ok;delta=$ok"
update="apt-get update -qq"
install="apt-get install -y -qq --no-install-recommends"

# gamma's check always fails, so where gamma is installed it is installed again; most cases
# ask for "test" alone to leave gamma out.
while IFS='|' read -r name arguments uid sudo states want_status want_calls want_message; do
  case "$name" in '#'* | '') continue ;; esac
  FAKE_APT_FAILS=""
  case "$name" in *"apt-get fails"*) FAKE_APT_FAILS=1 ;; esac
  run_case "$name" "$arguments" "$uid" "$sudo" "$states" "$want_status" "$want_calls" "$want_message"
done <<CASES
# name | arguments | uid | sudo | states | status | calls | message
installed, a user without sudo|test|1000|no|$all_ok|0|-|-
held counts as installed, a user without sudo|test|1000|no|delta=$held|0|-|-
held counts as installed, root|test|0|no|delta=$held|0|-|-
one architecture of two installed|test|1000|no|delta=$gone;delta=$ok|0|-|-
not installed, root: apt-get itself|test|0|no|delta=$gone|0|$update/$install delta|installing delta
not installed, a user with sudo: through sudo|test|1000|yes|delta=$gone|0|sudo $update/sudo $install delta|installing delta
not installed, a user without sudo: one line|test|1000|no|delta=$gone|1|-|as root, run: apt-get install delta
unknown to dpkg, root|test|0|no|alpha=$ok|0|$update/$install delta|installing delta
removed with its configuration left, root|test|0|no|delta=deinstall ok config-files|0|$update/$install delta|installing delta
half-installed, root|test|0|no|delta=install ok half-installed|0|$update/$install delta|installing delta
installed but its files gone: installed again|run|0|no|$all_ok|0|$update/$install --reinstall gamma|installing gamma
only the purposes asked for|run|0|no|alpha=$ok;beta=$ok;gamma=$gone|0|$update/$install gamma|installing gamma
several purposes, all missing named|run test|0|no|alpha=$ok;beta=$gone;gamma=$ok|0|$update/$install --reinstall beta gamma delta|installing beta gamma delta
all is every purpose|all|0|yes|alpha=$ok;beta=$ok;gamma=$gone;delta=$gone|0|$update/$install gamma delta|installing gamma delta
check only: root is told, nothing installed|--check test|0|yes|delta=$gone|1|-|ironmaw needs: delta
check only: nothing missing|--check test|1000|no|delta=$held|0|-|-
apt-get fails: one line|test|0|no|delta=$gone|1|$update/$install delta|installing them failed
no dpkg: the check decides|run|1000|no|-|1|-|ironmaw needs: gamma
an unknown purpose|tests|0|yes|$all_ok|2|-|no purpose "tests"
no purpose at all||0|yes|$all_ok|2|-|usage:
CASES

[ "$failures" -eq 0 ] || { echo "$failures cases failed"; exit 1; }
