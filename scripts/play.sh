#!/usr/bin/env bash
# Installs what the game needs, builds it (Release) and starts it in a window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
cmake --preset release -DTC_BUILD_TESTS=OFF -DTC_BUILD_BENCH=OFF
cmake --build --preset release -j "$(nproc)"

game="build/release/apps/timbercrew/timbercrew"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found, so the game can't open its window."
  echo "Play it headless instead, for example:"
  echo "  $game --headless --seconds 120 --autobuy"
  exit 0
fi
exec "$game" "$@"
