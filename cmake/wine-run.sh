#!/bin/sh
# Runs a program of the Windows build under wine: wine-run.sh FOLDER... --
# PROGRAM [ARG...], the folders holding the DLLs it links (the C++ run-time,
# zlib, the libraries scripts/cross-windows-deps.sh built), put on wine's
# search path. Wine's own notes stay off stderr, which the tests read.
path=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  # shellcheck disable=SC1003 # one backslash
  path="${path:+$path;}Z:$(printf '%s' "$1" | tr / '\\')"
  shift
done
[ "$1" = -- ] && shift
export WINEPATH="${path}${WINEPATH:+;$WINEPATH}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts when a prefix is first made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
