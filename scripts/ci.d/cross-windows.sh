#!/usr/bin/env bash
# The Windows cross build and its tests under wine (docs/windows.md), then
# the Windows intro against the native one (make test built it): the frames
# of a 35,000-frame run and of one with a key from the start, and the
# headless host's shots, written twice into the same folder so that the
# second run replaces the first run's files.
set -euo pipefail
cd "$(dirname "$0")/../.."
cross=${CROSS_BUILD:-build-windows}
CROSS_LIBRARIES='cli11 googletest libpng' scripts/cross-windows.sh
export WINEPREFIX=${WINEPREFIX:-$PWD/$cross/wine}
run=$cross/wine-run

for frames in 35000 0; do
  diff <(build/bench/frame_digest $frames) <("$run" "$cross"/bench/frame_digest.exe $frames | tr -d '\r') >/dev/null ||
    { echo "the Windows build shows other frames than the native one (frame_digest $frames)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver -k 2>/dev/null || true' EXIT
shots=(--key-after 1400 --shot 1:start.png --shot 300:picture.png --shot 1400:band.png --text-shot closing.txt --text-png closing.png)
mkdir "$work/linux" "$work/windows"
(cd "$work/linux" && "$OLDPWD"/build/intro --headless "${shots[@]}" 2>stderr.txt)
for pass in first second; do
  (cd "$work/windows" && "$OLDPWD/$run" "$OLDPWD/$cross"/intro.exe --headless "${shots[@]}" 2>stderr.txt)
  for file in start.png picture.png band.png closing.txt closing.png; do
    cmp -s "$work/linux/$file" "$work/windows/$file" ||
      { echo "the Windows build's $file differs from the native one's ($pass run)" >&2; exit 1; }
  done
  [[ $(tr -d '\r' <"$work/windows/stderr.txt") == $(cat "$work/linux/stderr.txt") ]] ||
    { echo "the Windows build ends otherwise: $(cat "$work/windows/stderr.txt")" >&2; exit 1; }
done
# The zip unpacked alone, run by wine with nothing on its search path.
zip=$(ls "$cross"/vorlynx-intro-*-win64.zip)
mkdir "$work/zip"
(cd "$work/zip" && unzip -q "$OLDPWD/$zip" && cd vorlynx-intro-*-win64 &&
  WINEPATH= WINEDEBUG=-all wine intro.exe --headless "${shots[@]}" 2>/dev/null)
for file in start.png picture.png band.png closing.txt closing.png; do
  cmp -s "$work/linux/$file" "$work"/zip/vorlynx-intro-*-win64/"$file" ||
    { echo "the zip's intro.exe writes another $file than the native build" >&2; exit 1; }
done
echo "windows: every frame of two runs, and the headless shots, as in the native build, from the zip too"
