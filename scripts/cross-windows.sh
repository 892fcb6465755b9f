#!/usr/bin/env bash
# The Windows cross build (make cross-windows): installs mingw-w64 and wine
# (scripts/packages/cross-windows/), builds the libraries from Debian's
# sources (scripts/cross-windows-deps.sh; CROSS_LIBRARIES="A B" those
# alone), builds into build-windows/ and its zip there
# (vorlynx-intro-VERSION-win64.zip, with the native build's page where
# build/web/intro.html is), and runs the tests there under wine,
# in a wine prefix of the build's own unless WINEPREFIX names one.
# Warnings are errors, as in the native build make configures (WERROR=OFF:
# not).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CROSS_BUILD:-build-windows}
jobs=${JOBS:-$(nproc)}
deps=${CROSS_DEPS:-$PWD/build-windows-deps}

scripts/install-deps.sh cross-windows
# shellcheck disable=SC2086 # a list of library names
CROSS_DEPS=$deps JOBS=$jobs scripts/cross-windows-deps.sh ${CROSS_LIBRARIES:-}

mkdir -p "$build"
export WINEPREFIX=${WINEPREFIX:-$PWD/$build/wine}
# One wine server for the whole build and its tests, ended with them: a
# program started while a server was exiting could fail to start at all.
# wineboot starts wine's own services first, away from the build's output
# pipes, which they would otherwise hold open.
WINEDEBUG=-all wineserver -p 2>/dev/null || true  # fails where one runs already
trap 'wineserver -k 2>/dev/null || true' EXIT
WINEDEBUG=-all wine wineboot </dev/null >/dev/null 2>&1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/x86_64-w64-mingw32.cmake" -DINTRO_WINDOWS_PREFIX="$deps/prefix" \
  -DINTRO_WERROR="${WERROR:-ON}" -DINTRO_WEB_PAGE="$PWD/build/web/intro.html" >/dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && cpack -G ZIP >/dev/null)
# A wine program now and then fails to start at all ("wine client error:0:
# recvmsg: Connection reset by peer", 3 starts in about 7,000): a failed
# test runs once more, so a fault of ours still fails both times.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2
