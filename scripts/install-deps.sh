#!/usr/bin/env bash
# Installs the Debian packages listed under scripts/packages/ when they are
# missing. As root it runs apt-get; otherwise it prints the exact command and
# fails, so nothing half-configured follows. A line "PACKAGE COMMAND" wants
# the package only where no COMMAND is on the PATH.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -hv '^\s*\(#\|$\)' "$here"/packages/*.txt | sort -u)

missing=()
for line in "${wanted[@]}"; do
  read -r pkg cmd <<<"$line"
  [[ -n "$cmd" ]] && command -v "$cmd" >/dev/null && continue
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
if [[ -z "${INTRO_APT_UPDATED:-}" ]]; then
  apt-get update -q
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
