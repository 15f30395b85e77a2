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
  # One formatter a core; each prints the name of a file whose layout differs.
  listed=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 sh -c '
    for f do
      [ -f "$f" ] || continue
      "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"
    done' "$formatter")
  if [ -n "$listed" ]; then
    echo "$listed"
    echo "format_sources: the files above are not formatted (run scripts/format_sources.sh)"
    exit 1
  fi
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 sh -c '
  for f do [ -f "$f" ] && "$0" --style=file -i "$f"; done; true' "$formatter"
