#!/usr/bin/env bash
# `make package` as a user runs it, after `make test` has built everything:
# the .deb must appear and dpkg must be able to read it.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${BUILD:-build}
rm -f "$build"/*.deb
make package
debs=("$build"/*.deb)
[[ -f "${debs[0]}" ]] || { echo "make package wrote no .deb into $build/" >&2; exit 1; }
dpkg-deb --info "${debs[0]}" >/dev/null
echo "make package: ${debs[0]}"
