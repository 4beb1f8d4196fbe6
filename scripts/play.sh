#!/usr/bin/env bash
# Installs what is missing, builds and runs the game. Arguments go to the game.
# Without a display the game runs headless and writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
JOBS=$(nproc 2>/dev/null || echo 4)
cmake --preset default -DZS_BUILD_TESTS=OFF -DZS_BUILD_BENCH=OFF >/dev/null
cmake --build build/default -j "$JOBS" --target zshooter
exec build/default/zshooter "$@"
