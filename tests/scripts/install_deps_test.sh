#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in dpkg-query, id and sudo on the
# PATH: which packages count as installed, which lists each purpose takes,
# and the command it prints for a user who is not root.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Every package in the lists is installed, for amd64 and, for one -dev
# package, arm64 too (dpkg-query prints a line for each), except those
# named in $MISSING.
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE...: FORMAT once per installed instance,
# with no line end of its own.
format=${2#-f=}
shift 2
for pkg in "$@"; do
  [[ " $MISSING " == *" $pkg "* ]] && { echo "dpkg-query: no packages found matching $pkg" >&2; continue; }
  instances=1
  [[ $pkg == libpng-dev ]] && instances=2
  for ((i = 0; i < instances; i++)); do
    line=${format//'${Package}'/$pkg}
    line=${line//'${db:Status-Abbrev}'/ii }
    line=${line//'${Status}'/install ok installed}
    printf '%b' "$line"
  done
done
exit 0
STUB
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
# amd64 alone: no second architecture yet.
printf '#!/bin/sh\n[ "$1" = --print-architecture ] && echo amd64\nexit 0\n' >"$work/bin/dpkg"
printf '#!/bin/sh\nexit 0\n' >"$work/sudo"
chmod +x "$work/bin/"* "$work/sudo"

# purpose, missing packages, sudo on the PATH: status, and a line the
# output must hold ("" for none at all)
cases=(
  "run||no|0|"
  "all||no|0|"
  "run|libpng-dev|no|1|  apt-get install -y libpng-dev"
  "run|libpng-dev|yes|1|  sudo apt-get install -y libpng-dev"
  "run|chromium|no|0|"
  "all|chromium cmake|no|1|  apt-get install -y chromium cmake"
  "cross-arm64||no|0|"
  "cross-arm64|libpng-dev:arm64|no|1|  dpkg --add-architecture arm64 && apt-get update && apt-get install -y libpng-dev:arm64"
  "cross-arm64|libpng-dev:arm64|yes|1|  sudo dpkg --add-architecture arm64 && sudo apt-get update && sudo apt-get install -y libpng-dev:arm64"
)
for c in "${cases[@]}"; do
  IFS='|' read -r purpose missing sudo status line <<<"$c"
  path="$work/bin:/usr/bin:/bin"
  [[ $sudo == yes ]] && path="$work:$path"
  set +e
  out=$(MISSING="$missing" PATH="$path" bash "$script" "$purpose" 2>&1)
  got=$?
  set -e
  if [[ $got != "$status" ]] || { [[ -z $line ]] && [[ -n $out ]]; } ||
    { [[ -n $line ]] && ! grep -qxF -- "$line" <<<"$out"; }; then
    echo "FAIL: $purpose, missing '$missing', sudo $sudo: status $got (want $status), output:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  fi
done

set +e
bash "$script" everything >/dev/null 2>&1
[[ $? == 2 ]] || { echo "FAIL: an unknown purpose is not refused" >&2; failures=$((failures + 1)); }
set -e
((failures == 0))
