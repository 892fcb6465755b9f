#!/usr/bin/env bash
# Installs the Debian packages that are missing. `install-deps.sh run` takes
# scripts/packages/run.txt alone (what building and playing the intro
# needs); without an argument, every list there (the tests, the DOS program,
# the web page and the package besides). As root it runs apt-get; otherwise
# it prints the command to run as root and fails, so nothing
# half-configured follows. A line "PACKAGE COMMAND" wants the package only
# where no COMMAND is on the PATH. A package counts as installed whatever
# its architecture.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

case "${1:-all}" in
  run) lists=("$here"/packages/run.txt) ;;
  all) lists=("$here"/packages/*.txt) ;;
  *)
    echo "usage: $0 [run|all]" >&2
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
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${candidates[@]}" 2>/dev/null |
  awk '$1 == "ii" { print $2 }' | sort -u)
missing=()
for pkg in "${candidates[@]}"; do
  [[ " ${installed[*]} " == *" $pkg "* ]] || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -ne 0 ]]; then
  command=(apt-get install -y "${missing[@]}")
  if command -v sudo >/dev/null; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo ${command[*]}" >&2
  else
    echo "Missing Debian packages. Install them as root with:" >&2
    echo "  ${command[*]}" >&2
  fi
  exit 1
fi
if [[ -z "${INTRO_APT_UPDATED:-}" ]]; then
  apt-get update -q
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
