#!/usr/bin/env bash
# Draws the README's screenshots of the first level, the merge board, the new-level dialog, the
# shop and the timed boosts from the real game: windowed runs under Xvfb play
# scripts/timelines/first-level.timeline and scripts/timelines/boosts.timeline on fresh profiles and
# scripts/timelines/merge-board-tour.timeline on a prepared one, and save what the screen shows.
#
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]     (default build/release, docs/screenshots)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
out="$(realpath -m "${2:-$root/docs/screenshots}")"
game="$build/apps/timbercrew/timbercrew"
tools="$build/apps/timbercrew-tools/timbercrew-tools"
for bin in "$game" "$tools"; do
  [[ -x "$bin" ]] || { echo "screenshots: $bin is missing (build first)" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing (scripts/install-deps.sh)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
profile="$work/profile"
# Past the first level and the tutorials, with diamonds to spend.
for key in FirstLevelFinished SpawnFirstFreeCharacter QuickBuyGuide MergeGuide; do
  "$tools" save set "$key" int 1 --profile "$profile" >/dev/null
done
"$tools" save set Diamond string 1000 --profile "$profile" >/dev/null

mkdir -p "$out"
sed "s|SHOTS/|$out/|g" "$root/scripts/timelines/merge-board-tour.timeline" > "$work/tour.timeline"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export TC_NO_LOG_FILE=1
xvfb-run -a -s "-screen 0 720x1280x24" "$game" --profile "$profile" --timeline "$work/tour.timeline" \
  --seconds 120 2>&1 | grep -E "Screenshot|Timeline|\[E\]" || true
fresh="$work/fresh"
mkdir -p "$fresh"
sed "s|SHOTS/|$out/|g" "$root/scripts/timelines/first-level.timeline" > "$work/first.timeline"
xvfb-run -a -s "-screen 0 720x1280x24" "$game" --profile "$fresh" --timeline "$work/first.timeline" \
  --seconds 150 2>&1 | grep -E "Screenshot|Timeline|\[E\]" || true
boosts="$work/boosts"
mkdir -p "$boosts"
sed "s|SHOTS/|$out/|g" "$root/scripts/timelines/boosts.timeline" > "$work/boosts.timeline"
xvfb-run -a -s "-screen 0 720x1280x24" "$game" --profile "$boosts" --timeline "$work/boosts.timeline" \
  --seconds 150 2>&1 | grep -E "Screenshot|Timeline|\[E\]" || true
for shot in level-hud game-finish merge-form character-unlock character-shop boosts-hud; do
  [[ -s "$out/$shot.png" ]] || { echo "screenshots: $shot.png was not drawn" >&2; exit 1; }
done
echo "screenshots: written to $out"
