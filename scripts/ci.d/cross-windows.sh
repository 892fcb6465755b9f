#!/usr/bin/env bash
# The Windows cross build and its tests under wine (docs/windows.md), then
# the Windows intro against the native one (make test built it): the frames
# of a 35,000-frame run and of one with a key from the start, and the
# headless host's shots, written twice into the same folder so that the
# second run replaces the first run's files.
set -euo pipefail
cd "$(dirname "$0")/../.."
cross=${CROSS_BUILD:-build-windows}
# Every library, the recorder's too, so that the recordings are compared
# as well; CROSS_LIBRARIES="cli11 googletest libpng sdl2" builds only what the
# other tests need.
scripts/cross-windows.sh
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
# `intro make`, twice in one folder (the second replaces the first's files
# as a set), where the build carries the page.
(cd "$work/linux" && "$OLDPWD"/build/intro make --out made >/dev/null)
if (cd "$work/windows" && "$OLDPWD/$run" "$OLDPWD/$cross"/intro.exe make --out made >/dev/null 2>&1 &&
  "$OLDPWD/$run" "$OLDPWD/$cross"/intro.exe make --out made >/dev/null 2>&1); then
  for file in made.COM made.html made.ANS; do
    cmp -s "$work/linux/$file" "$work/windows/$file" ||
      { echo "the Windows build's intro make writes another $file than the native one" >&2; exit 1; }
  done
  [[ -z $(find "$work/windows" -name '.made.*') ]] || { echo "intro make left temporaries on Windows" >&2; exit 1; }
  echo "windows: intro make as the native build's"
elif [[ -e build/web/intro.html ]]; then
  echo "the Windows build's intro make failed though the page is there" >&2
  exit 1
fi

# The recordings, where the recorder is built: GIF, animated PNG and MP4
# byte for byte, WebM and Matroska (whose muxer writes random UIDs) frame for
# frame, decoded by the native FFmpeg.
if [[ -e $cross/intro-record.dll ]]; then
  for format in gif png mp4 webm mkv; do
    (cd "$work/linux" && "$OLDPWD"/build/intro --record "run.$format" >/dev/null 2>&1)
    (cd "$work/windows" && "$OLDPWD/$run" "$OLDPWD/$cross"/intro.exe --record "run.$format" >/dev/null 2>&1)
    if [[ $format == webm || $format == mkv ]]; then
      frames() { ffmpeg -v error -i "$1" -map 0:v -f framemd5 - | grep -v '^#'; }
      same=$([[ $(frames "$work/linux/run.$format") == $(frames "$work/windows/run.$format") ]] && echo yes)
    else
      same=$(cmp -s "$work/linux/run.$format" "$work/windows/run.$format" && echo yes)
    fi
    [[ $same == yes ]] || { echo "the Windows build records another run.$format than the native one" >&2; exit 1; }
  done
  echo "windows: the recordings as the native build's"
fi

# The zip unpacked alone, run by wine with nothing on its search path.
zip=$(ls "$cross"/vorlynx-intro-*-win64.zip)
mkdir "$work/zip"
(cd "$work/zip" && unzip -q "$OLDPWD/$zip" && cd vorlynx-intro-*-win64 &&
  WINEPATH='' WINEDEBUG=-all wine intro.exe --headless "${shots[@]}" 2>/dev/null)
unpacked=$(echo "$work"/zip/vorlynx-intro-*-win64)
if [[ -e $unpacked/intro-record.dll ]]; then
  (cd "$unpacked" && WINEPATH='' WINEDEBUG=-all wine intro.exe --record run.mp4 >/dev/null 2>&1)
fi
for file in start.png picture.png band.png closing.txt closing.png $([[ -e $unpacked/intro-record.dll ]] && echo run.mp4); do
  cmp -s "$work/linux/$file" "$unpacked/$file" ||
    { echo "the zip's intro.exe writes another $file than the native build" >&2; exit 1; }
done
# The zip's door alone, over pipes and a socket the launcher (linked
# statically) hands over: the native door's stream, the credits at the end.
WINEPATH='' WINEDEBUG=-all WINE_RUN=$(command -v wine) INTRO_EXE=$unpacked/intro.exe INTRO_NATIVE=build/intro \
  INTRO_BINARY=build/intro BOARD_LAUNCHER=$cross/tests/hosts/door/windows/board_launcher.exe /usr/bin/python3 \
  tests/hosts/door/windows/wine_door_test.py -q WineDoorTest.test_every_handover_plays_the_linux_builds_stream ||
  { echo "the zip's door plays otherwise than the native one" >&2; exit 1; }
echo "windows: every frame of two runs, and the headless shots, as in the native build, from the zip too, and its door"
