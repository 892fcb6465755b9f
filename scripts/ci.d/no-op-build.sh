#!/usr/bin/env bash
# After `make test` has built everything, building again must find nothing
# to do: a step whose output never appears reruns on every build, and
# everything after it (the man page, the links) with it.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${BUILD:-build}
cmake --build "$build" >/dev/null
again=$(cmake --build "$build" -- -d explain 2>&1)
if ! grep -q 'ninja: no work to do' <<<"$again"; then
  echo "a second build of $build still had work to do:" >&2
  grep -v -e 'Re-checking globbed' -e 'glob' -e 'phony edge with no inputs' -e '/all is dirty' <<<"$again" >&2
  exit 1
fi
echo "no-op build: nothing to do in $build"
