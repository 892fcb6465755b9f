#!/usr/bin/env bash
# Fuzzes the picture decoder and the picture input (a user's --picture) with
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer; fails on
# any finding. FUZZ_SECONDS sets the decoder's run time (default 60),
# PICTURE_FUZZ_SECONDS the picture input's (default 30). Findings are kept in
# build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_FUZZ=ON >/dev/null
cmake --build "$build" --target decoder_fuzzer picture_input_fuzzer

# The committed seeds stay as they are: each fuzzer grows a copy, with the
# embedded picture as one more seed.
decoder_corpus=$(mktemp -d)
picture_corpus=$(mktemp -d)
trap 'rm -rf "$decoder_corpus" "$picture_corpus"' EXIT
cp fuzz/corpus/decoder/* src/assets/picture.pcx "$decoder_corpus"/
cp fuzz/corpus/picture/* src/assets/picture.pcx "$picture_corpus"/
mkdir -p "$build/findings"

"$build/fuzz/decoder_fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$decoder_corpus"
"$build/fuzz/picture_input_fuzzer" -max_total_time="${PICTURE_FUZZ_SECONDS:-30}" -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$build/findings/picture-" "$picture_corpus"
