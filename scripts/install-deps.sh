#!/usr/bin/env bash
# Installs the Debian packages that are missing. `install-deps.sh run` takes
# scripts/packages/run.txt alone (what building and playing the intro
# needs); without an argument, every list there (the tests, the DOS program,
# the web page and the package besides); `cross-arm64` the lists under
# packages/cross-arm64/, whose PACKAGE:arm64 lines first need that
# architecture added to dpkg; `cross-windows` those under
# packages/cross-windows/. As root it runs apt-get; otherwise
# it prints the command to run as root and fails, so nothing
# half-configured follows. A line "PACKAGE COMMAND" wants the package only
# where no COMMAND is on the PATH. A package counts as installed whatever
# its architecture.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

case "${1:-all}" in
  run) lists=("$here"/packages/run.txt) ;;
  all) lists=("$here"/packages/*.txt) ;;
  cross-arm64 | cross-windows) lists=("$here"/packages/"$1"/*.txt) ;;
  *)
    echo "usage: $0 [run|all|cross-arm64|cross-windows]" >&2
    exit 2
    ;;
esac
mapfile -t wanted < <(grep -hv '^\s*\(#\|$\)' "${lists[@]}" | sort -u)

candidates=()
for line in "${wanted[@]}"; do
  read -r pkg cmd <<<"$line"
  [[ -n "$cmd" ]] && command -v "$cmd" >/dev/null && continue
  candidates+=("$pkg")
done
((${#candidates[@]} == 0)) && exit 0

# One line per installed instance: a package of two architectures has two.
# The name counts for any architecture, NAME:ARCH for that one.
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Package}:${Architecture}\n' \
  "${candidates[@]}" 2>/dev/null | awk '$1 == "ii" { print $2; print $3 }' | sort -u)
missing=()
for pkg in "${candidates[@]}"; do
  [[ " ${installed[*]} " == *" $pkg "* ]] || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0

# Architectures the missing PACKAGE:ARCH lines name that dpkg lacks.
new_architectures=()
for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
  { dpkg --print-architecture; dpkg --print-foreign-architectures; } | grep -qx "$arch" ||
    new_architectures+=("$arch")
done

if [[ $(id -u) -ne 0 ]]; then
  steps=()
  for arch in "${new_architectures[@]}"; do steps+=("dpkg --add-architecture $arch && ") ; done
  ((${#new_architectures[@]} > 0)) && steps+=("apt-get update && ")
  sudo=
  command -v sudo >/dev/null && sudo="sudo "
  line=$(printf '%s' "${steps[@]}" | sed "s/dpkg /${sudo}dpkg /g; s/apt-get update/${sudo}apt-get update/")
  if [[ -n $sudo ]]; then
    echo "Missing Debian packages. Install them with:" >&2
  else
    echo "Missing Debian packages. Install them as root with:" >&2
  fi
  echo "  ${line}${sudo}apt-get install -y ${missing[*]}" >&2
  exit 1
fi
updated=${INTRO_APT_UPDATED:-}
for arch in "${new_architectures[@]}"; do
  dpkg --add-architecture "$arch"
  updated=
done
if [[ -z "$updated" ]]; then
  apt-get update -q
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
