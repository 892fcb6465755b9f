#!/usr/bin/env bash
# The C++ lines the last change touched are laid out as .clang-format says.
# The tree was formatted whole once; each change since keeps its own lines
# so, and a line it did not touch is not its business. A change is the
# commit against its first parent (for a merge, all that it brings in).
set -euo pipefail
cd "$(dirname "$0")/../.."

base=${FORMAT_BASE:-HEAD^}
if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "format: no commit $base to compare with; nothing checked"
  exit 0
fi
out=$(git clang-format --binary clang-format --style file --diff --extensions cpp,h,cc "$base" -- \
  src tests bench tools fuzz 2>&1) || true
case "$out" in
  "" | "no modified files to format" | "clang-format did not modify any files")
    echo "format: the lines changed since $(git rev-parse --short "$base") are formatted"
    ;;
  *)
    echo "format: these lines changed since $(git rev-parse --short "$base") are not as .clang-format says" \
         "(git clang-format $base fixes them):" >&2
    echo "$out" >&2
    exit 1
    ;;
esac
