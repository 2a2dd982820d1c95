#!/usr/bin/env bash
# Draws the README's screenshots of the first level, the merge board, the new-level dialog, the
# shop and the timed boosts from the real game: windowed runs under Xvfb play
# scripts/timelines/first-level.timeline and scripts/timelines/boosts.timeline on fresh profiles and
# scripts/timelines/merge-board-tour.timeline on a prepared one, and save what the screen shows;
# prepared profiles also play the craft screen's timelines and the map's and the offline reward's
# (scripts/timelines/map-bought.timeline, map-first.timeline, offline-reward.timeline).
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
# The craft screen: the sixth level of the first theme (crafting unlocked), past the tutorials.
craft_profile() {
  local dir="$work/$1"
  for key in FirstLevelFinished SpawnFirstFreeCharacter QuickBuyGuide MergeGuide AlreadyRated; do
    "$tools" save set "$key" int 1 --profile "$dir" >/dev/null
  done
  for key in ThemeLevel ThemeProgress; do
    "$tools" save set "$key" string AQUAAAAAAAAAAAAAAAAAAAAAAAAA --profile "$dir" >/dev/null
  done
  shift
  while (($#)); do
    "$tools" save set "$1" "$2" "$3" --profile "$dir" >/dev/null
    shift 3
  done
  echo "$dir"
}
tour=$(craft_profile craft-tour CurrentCraftAreaIndex int 1 CurrentCraftAreaProgress int 15 \
  DisplayCraftAreaProgress int 15 WoodAmount string 40 PendingWoodAmount string 60 AreaViewHintCount int 1)
done_profile=$(craft_profile craft-done CurrentCraftAreaProgress int 127 DisplayCraftAreaProgress int 127 \
  WoodAmount string 100)
for run in "craft-tour:$tour" "craft-area-complete:$done_profile"; do
  sed "s|SHOTS/|$out/|g" "$root/scripts/timelines/${run%%:*}.timeline" > "$work/${run%%:*}.timeline"
  xvfb-run -a -s "-screen 0 720x1280x24" "$game" --profile "${run#*:}" --timeline "$work/${run%%:*}.timeline" \
    --seconds 60 2>&1 | grep -E "Screenshot|Timeline|\[E\]" || true
done
# The map: four themes finished and bought, the fifth on sale.
map_profile=$(craft_profile map-bought ThemeProgress string AQ8AAAAQAAAAFgAAABoAAAAAAAAA \
  ThemeLevel string AQAAAAAAAAAAAAAAAA0AAAAAAAAA MaxUnlockedTheme int 3 CurrentTheme int 3)
# The map's first visit: the first theme finished (replaying its first level), the next one's price
# in hand.
first_map_profile=$(craft_profile map-first ThemeProgress string AQ8AAAAAAAAAAAAAAAAAAAAAAAAA \
  ThemeLevel string AQAAAAAAAAAAAAAAAAAAAAAAAAAA Gold string 5000)
# Back after a while: four themes bought, the second level of the desert played. A first run leaves
# the game (saving when it was left); the timeline's run starts 5 h 33 min later.
offline_profile=$(craft_profile offline-reward ThemeProgress string AQ8AAAAQAAAAFgAAAAEAAAAAAAAA \
  ThemeLevel string AQAAAAAAAAAAAAAAAAEAAAAAAAAA MaxUnlockedTheme int 3 CurrentTheme int 3)
"$game" --headless --no-bot --seconds 2 --profile "$offline_profile" >/dev/null 2>&1
for run in "map-bought:$map_profile:0" "map-first:$first_map_profile:0" "offline-reward:$offline_profile:20000"; do
  name="${run%%:*}" rest="${run#*:}"
  sed "s|SHOTS/|$out/|g" "$root/scripts/timelines/$name.timeline" > "$work/$name.timeline"
  xvfb-run -a -s "-screen 0 720x1280x24" "$game" --profile "${rest%%:*}" --away "${rest#*:}" \
    --timeline "$work/$name.timeline" --seconds 60 2>&1 | grep -E "Screenshot|Timeline|\[E\]" || true
done
for shot in level-hud game-finish merge-form character-unlock character-shop boosts-hud craft-truck \
  craft-area-half craft-build craft-areas craft-area-complete craft-area-done map-bought map-first \
  offline-reward; do
  [[ -s "$out/$shot.png" ]] || { echo "screenshots: $shot.png was not drawn" >&2; exit 1; }
done
echo "screenshots: written to $out"
