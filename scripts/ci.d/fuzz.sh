#!/usr/bin/env bash
# Fuzzes the picture decoder with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer; fails on any finding. FUZZ_SECONDS sets the
# run time (default 60). Findings are kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_FUZZ=ON >/dev/null
cmake --build "$build" --target decoder_fuzzer

# The committed seeds stay as they are: the fuzzer grows a copy, with the
# embedded picture as one more seed.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/decoder/* src/assets/picture.pcx "$corpus"/
mkdir -p "$build/findings"

"$build/fuzz/decoder_fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$corpus"
