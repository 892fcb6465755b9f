#!/usr/bin/env bash
# The arm64 cross build and its headless, command, effects and terminal
# tests under qemu (docs/building.md: arm64), then the frames of a 35,000-frame run
# against the native build's (make test built it): arm64 computes the
# sines in double, the native build in the x87's extended precision.
set -euo pipefail
cd "$(dirname "$0")/../.."
cross=${CROSS_BUILD:-build-arm64}
CROSS_TARGETS='intro frame_digest headless_tests intro_command_tests effects_tests terminal_unit_tests' \
  CROSS_LABELS='^(headless|command|effects|terminal)$' scripts/cross-arm64.sh
diff <(build/bench/frame_digest 35000) <("$cross"/bench/frame_digest 35000) >/dev/null ||
  { echo "the arm64 build shows other frames than the native one" >&2; exit 1; }
echo "arm64: every frame of a 35,064-frame run as in the native build"
