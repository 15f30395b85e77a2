#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the address/undefined-sanitizer build, then
# the fuzz targets for a short bounded run each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# Tests never touch the player's own data folder, and keep the console readable.
export ZENTRIX_DATA_DIR="$(mktemp -d)"
export ZENTRIX_LOG_QUIET=1
trap 'rm -rf "$ZENTRIX_DATA_DIR"' EXIT
jobs="$(nproc)"

for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j"$jobs"
done
# The game binary starts and exits cleanly.
./build/default/zentrix --help >/dev/null

echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
echo "== fuzz targets"
fuzz_status=0
ctest --preset fuzz -j"$jobs" || fuzz_status=$?
# One line a target: how many inputs it tried in its bounded time.
cat build/fuzz/tests/fuzz/*-run/runs.txt 2>/dev/null || true
[ "$fuzz_status" -eq 0 ] || exit "$fuzz_status"
echo "== all tests passed"
