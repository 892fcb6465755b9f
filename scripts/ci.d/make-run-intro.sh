#!/usr/bin/env bash
# What an operator does after `make run`: the intro command built alone in
# a fresh build folder, configured as `make run` configures it (here without
# GoogleTest, as on a machine with run.txt's packages only), then
# `intro make` writes a made intro's three files from a PNG.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(realpath -m "${RUN_BUILD:-build-run}")
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
cmake --build "$build" --target intro >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp docs/make/board.png "$out/p.png"
(cd "$out" && "$build/intro" make --out B --picture p.png --message hi)
for file in B.COM B.html B.ANS; do
  [[ -s "$out/$file" ]] || { echo "intro make after a make run build wrote no $file" >&2; exit 1; }
done
echo "make run build: intro make wrote B.COM ($(stat -c %s "$out/B.COM") bytes), B.html ($(stat -c %s "$out/B.html") bytes) and B.ANS ($(stat -c %s "$out/B.ANS") bytes)"
