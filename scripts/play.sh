#!/usr/bin/env bash
# Builds Zentrix IQ and starts it. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target zentrix
exec ./build/default/zentrix "$@"
