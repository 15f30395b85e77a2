#!/usr/bin/env bash
# Formats every C++ source of the repository with its .clang-format.
#   scripts/format_sources.sh          rewrites the files in place
#   scripts/format_sources.sh --check  changes nothing; lists the files that would change and
#                                      exits 1 when there is any
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "format_sources: $formatter is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.h' '*.hpp' '*.cpp' '*.cc' 2>/dev/null ||
                     find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
if [ "${1:-}" = "--check" ]; then
  bad=0
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if ! "$formatter" --style=file "$f" | cmp -s - "$f"; then
      echo "$f"
      bad=1
    fi
  done
  [ $bad -eq 0 ] || echo "format_sources: the files above are not formatted (run scripts/format_sources.sh)"
  exit $bad
fi
for f in "${files[@]}"; do
  [ -f "$f" ] && "$formatter" --style=file -i "$f"
done
