#!/usr/bin/env bash
# Fuzzes the picture decoder, the picture input (a user's --picture) and the
# rest of the content input (message, credit lines, a made page's content
# block) with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer;
# fails on any finding. FUZZ_SECONDS sets the decoder's run time (default
# 60), PICTURE_FUZZ_SECONDS the picture input's (default 30),
# CONTENT_FUZZ_SECONDS the content input's (default 15). The door's readers
# of what a board and a caller send (the drop files, telnet, keys) run
# DOOR_FUZZ_SECONDS each (default 10); the PNG path with its checksums on and
# the text files PNG_FUZZ_SECONDS and TEXT_FUZZ_SECONDS (below). Findings are
# kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_FUZZ=ON >/dev/null
cmake --build "$build" --target decoder_fuzzer picture_input_fuzzer content_input_fuzzer drop_file_fuzzer \
  telnet_fuzzer key_decoder_fuzzer
cmake --build "$build" --target text_file_fuzzer png_input_fuzzer

# The committed seeds stay as they are: each fuzzer grows a copy, with the
# embedded picture as one more seed.
decoder_corpus=$(mktemp -d)
picture_corpus=$(mktemp -d)
content_corpus=$(mktemp -d)
text_corpus=$(mktemp -d)
png_corpus=$(mktemp -d)
door_corpora=$(mktemp -d)
trap 'rm -rf "$decoder_corpus" "$picture_corpus" "$content_corpus" "$text_corpus" "$png_corpus" "$door_corpora"' EXIT
cp fuzz/corpus/decoder/* src/assets/picture.pcx "$decoder_corpus"/
cp fuzz/corpus/picture/* src/assets/picture.pcx "$picture_corpus"/
mkdir -p "$build/findings"

"$build/fuzz/decoder_fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$decoder_corpus"
"$build/fuzz/picture_input_fuzzer" -max_total_time="${PICTURE_FUZZ_SECONDS:-30}" -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$build/findings/picture-" "$picture_corpus"
# The PNG path as the program runs it, every checksum checked, from the
# picture seeds that are PNGs (PNG_FUZZ_SECONDS, default 20); an input that
# takes more than 2 seconds is a finding. Then the text readers through
# their files (TEXT_FUZZ_SECONDS, default 15), from the worked example's
# message and credit lines.
cp fuzz/corpus/picture/*.png "$png_corpus"/
"$build/fuzz/png_input_fuzzer" -max_total_time="${PNG_FUZZ_SECONDS:-20}" -max_len=16384 -timeout=2 \
  -print_final_stats=1 -artifact_prefix="$build/findings/png-" "$png_corpus"
cp docs/make/message.txt docs/make/credits.txt "$text_corpus"/
"$build/fuzz/text_file_fuzzer" -max_total_time="${TEXT_FUZZ_SECONDS:-15}" -max_len=8192 -timeout=2 \
  -print_final_stats=1 -artifact_prefix="$build/findings/text-" "$text_corpus"
# Seeds: a message, credit lines, and the built-in content block as a made
# page holds it (the record and picture at the end of INTRO.COM).
cp fuzz/corpus/content/* docs/make/message.txt docs/make/credits.txt "$content_corpus"/
"$build/fuzz/content_input_fuzzer" -max_total_time="${CONTENT_FUZZ_SECONDS:-15}" -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$build/findings/content-" "$content_corpus"
for target in drop-file telnet key-decoder; do
  mkdir -p "$door_corpora/$target"
  cp fuzz/corpus/"$target"/* "$door_corpora/$target"/
  "$build/fuzz/${target//-/_}_fuzzer" -max_total_time="${DOOR_FUZZ_SECONDS:-10}" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$door_corpora/$target"
done
