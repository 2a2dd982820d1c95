#!/usr/bin/env bash
# Regenerates the golden event log (tests/wholegame/first-ten-levels.events) after a change that is
# meant to alter play: the seeded run of tests/wholegame/first-ten-levels.args, cut after the first
# ten levels as tc_golden_log_tests cuts it. Review the diff before committing it.
#
#   scripts/golden-log.sh [GAME_BINARY]      (default build/ci/apps/timbercrew/timbercrew)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/ci/apps/timbercrew/timbercrew}"
golden="$root/tests/wholegame"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
# shellcheck disable=SC2046
TC_NO_LOG_FILE=1 "$game" $(cat "$golden/first-ten-levels.args") --profile "$profile" \
  --event-log "$profile/events.log" >"$profile/report.txt" 2>&1
awk '/ level-start / && ++started > 10 { exit } { print }' "$profile/events.log" \
  >"$golden/first-ten-levels.events"
finished=$(grep -c ' level-end ' "$golden/first-ten-levels.events" || true)
if [[ "$finished" != 10 ]]; then
  echo "golden-log: the run finished $finished levels, not 10: lengthen first-ten-levels.args" >&2
  exit 1
fi
git -C "$root" diff --stat -- tests/wholegame/first-ten-levels.events
