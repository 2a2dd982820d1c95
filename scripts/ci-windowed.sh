#!/usr/bin/env bash
# Starts the windowed game under Xvfb (software GL), lets it draw, and checks two screenshots
# taken far apart: each must show something (not one flat colour), and they must differ (the
# game is alive, not a frozen frame).
#
#   scripts/ci-windowed.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to the first of build/ci-release, build/release, build/ci, build/debug that has
# the game; TC_GAME_BIN overrides the game binary.
# Screenshots land in OUT_DIR (default BUILD_DIR/ci-windowed). Exit 0 = pass.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-}"
if [[ -z "$build" ]]; then
  for candidate in "$root/build/ci-release" "$root/build/release" "$root/build/ci" "$root/build/debug"; do
    [[ -x "$candidate/apps/timbercrew/timbercrew" ]] && { build="$candidate"; break; }
  done
fi
bin="${TC_GAME_BIN:-${build:+$build/apps/timbercrew/timbercrew}}"
if [[ -z "$bin" || ! -x "$bin" ]]; then
  echo "ci-windowed: no game binary (give a build folder or TC_GAME_BIN)" >&2
  exit 2
fi
out="${2:-${build:-$root/build}/ci-windowed}"
mkdir -p "$out"
for tool in xvfb-run identify compare; do
  command -v "$tool" >/dev/null || { echo "ci-windowed: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

early_frame=60
late_frame=${TC_CI_LATE_FRAME:-240}
# The GL driver's allocations at exit are not the game's; sanitizer builds would report them.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export TC_NO_LOG_FILE=1

run() {
  local frame=$1 file=$2 profile
  profile="$(mktemp -d)"
  echo "ci-windowed: drawing $frame frames -> $file"
  if ! timeout 300 xvfb-run -a -s "-screen 0 720x1280x24" \
      "$bin" --profile "$profile" --screenshot "$file" --screenshot-frame "$frame" >"$out/run-$frame.log" 2>&1; then
    echo "ci-windowed: the game failed (log below)" >&2
    tail -n 40 "$out/run-$frame.log" >&2
    rm -rf "$profile"
    return 1
  fi
  # The desktop host writes the analytics events as JSON lines in the profile; the first one comes
  # when the level starts, after the loading screens.
  if (( frame >= 200 )) && ! grep -q '"kind":"event"' "$profile/analytics.jsonl" 2>/dev/null; then
    echo "ci-windowed: no analytics line in $profile/analytics.jsonl" >&2
    rm -rf "$profile"
    return 1
  fi
  rm -rf "$profile"
  [[ -s "$file" ]] || { echo "ci-windowed: no screenshot $file" >&2; return 1; }
}

early="$out/frame-$early_frame.png"
late="$out/frame-$late_frame.png"
rm -f "$early" "$late"
run "$early_frame" "$early"
run "$late_frame" "$late"

status=0
for shot in "$early" "$late"; do
  size=$(identify -format "%wx%h" "$shot")
  # Spread of the grey values, 0..1: a blank (one-colour) frame is ~0.
  spread=$(identify -format "%[fx:standard_deviation]" "$shot")
  colours=$(identify -format "%k" "$shot")
  echo "ci-windowed: $shot $size, $colours colours, spread $spread"
  if awk -v s="$spread" -v c="$colours" 'BEGIN { exit !(s < 0.02 || c < 16) }'; then
    echo "ci-windowed: $shot is blank" >&2
    status=1
  fi
done

# Pixels that differ by more than 3 % between the two frames.
changed=$(compare -metric AE -fuzz 3% "$early" "$late" null: 2>&1 || true)
changed=${changed%% *}
pixels=$(identify -format "%[fx:w*h]" "$late")
echo "ci-windowed: $changed of $pixels pixels changed between frames $early_frame and $late_frame"
if ! awk -v c="$changed" -v p="$pixels" 'BEGIN { exit !(c + 0 >= p * 0.001) }'; then
  echo "ci-windowed: the two frames are the same: the game did not move" >&2
  status=1
fi
[[ $status -eq 0 ]] && echo "ci-windowed: pass"
exit $status
