#!/usr/bin/env bash
# Every CTest test of the build make test ran has a label, so that
# `ctest -L` and the sanitizer run's `-LE no-sanitize` reach all of them.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${BUILD:-build}
unlabelled=$(ctest --test-dir "$build" --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    if not any(p["name"] == "LABELS" for p in test.get("properties", [])):
        print(test["name"])')
if [[ -n $unlabelled ]]; then
  echo "tests without a label:" >&2
  echo "$unlabelled" >&2
  exit 1
fi
echo "test labels: every test has one"
