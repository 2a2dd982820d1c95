#!/usr/bin/env bash
# The whole game from a fresh profile, with and without videos (scripts/whole-game.py, Release
# build), drawn as the charts of docs/charts/ (scripts/whole-game-charts.py, which needs Debian's
# python3-matplotlib: installed here when missing).
#
#   scripts/balance-charts.sh [MAX_GAME_HOURS]     (default 24)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
hours="${1:-24}"
if ! /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends python3-matplotlib
fi
[ -x build/release/apps/timbercrew/timbercrew ] || {
  cmake --preset release
  cmake --build --preset release -j "$(nproc)" --target timbercrew timbercrew-tools tc_nav_graphs
}
out="$(mktemp -d)"
for videos in none watched; do
  python3 scripts/whole-game.py --videos "$videos" --max-hours "$hours" --out "$out/$videos" | tee "$out/$videos.txt"
  /usr/bin/python3 scripts/whole-game-charts.py "$out/$videos/summary.json" "docs/charts/videos-$videos"
done
echo "runs in $out; charts in docs/charts/"
