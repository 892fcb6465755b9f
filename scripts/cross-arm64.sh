#!/usr/bin/env bash
# The arm64 cross build (make cross-arm64): installs the cross compiler, qemu
# and the arm64 libraries, registers qemu-aarch64 with binfmt_misc (as
# root; the build runs its own tools and the tests run the intro as arm64
# programs), builds into build-arm64/ and runs the tests there under qemu.
# CROSS_TARGETS="A B" builds those targets alone and CROSS_LABELS=REGEX
# runs the tests with those labels alone, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CROSS_BUILD:-build-arm64}
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh cross-arm64

binfmt=/proc/sys/fs/binfmt_misc
entry=/usr/lib/binfmt.d/qemu-aarch64.conf
if [[ ! -e $binfmt/qemu-aarch64 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "qemu-aarch64 is not registered with binfmt_misc. As root:" >&2
    echo "  mountpoint -q $binfmt || mount -t binfmt_misc binfmt_misc $binfmt; cat $entry > $binfmt/register" >&2
    exit 1
  fi
  [[ -e $binfmt/register ]] || mount -t binfmt_misc binfmt_misc "$binfmt"
  cat "$entry" >"$binfmt/register"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" >/dev/null
# shellcheck disable=SC2086 # a list of target names
cmake --build "$build" -j "$jobs" ${CROSS_TARGETS:+--target $CROSS_TARGETS}
ctest --test-dir "$build" --output-on-failure -j "$jobs" ${CROSS_LABELS:+-L "$CROSS_LABELS"}
