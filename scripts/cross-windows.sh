#!/usr/bin/env bash
# The Windows cross build (make cross-windows): installs mingw-w64 and wine
# (scripts/packages/cross-windows/), builds the libraries from Debian's
# sources (scripts/cross-windows-deps.sh; CROSS_LIBRARIES="A B" those
# alone), builds into build-windows/ and runs the tests there under wine,
# in a wine prefix of the build's own unless WINEPREFIX names one.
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
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/x86_64-w64-mingw32.cmake" -DINTRO_WINDOWS_PREFIX="$deps/prefix" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
