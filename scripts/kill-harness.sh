#!/usr/bin/env bash
# The random-moment kill harness at full length: hundreds of SIGKILLs (at random frames and random
# wall moments) on one profile, each restart checked (tests/killsweep/RandomKillTest.cpp). CI runs
# the same test with 30 kills.
#
#   scripts/kill-harness.sh [KILLS] [SEED] [BUILD_DIR] [LEVEL]   (default 300, 1, build/ci, 0: a
#   fresh profile; a Release build dir runs about ten times faster)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-300}"
seed="${2:-1}"
build="${3:-$root/build/ci}"
level="${4:-0}"
TC_RANDOM_KILLS="$kills" TC_RANDOM_KILL_SEED="$seed" TC_RANDOM_KILL_LEVEL="$level" TC_NO_LOG_FILE=1 \
  "$build/tests/killsweep/tc_random_kill_tests" --gtest_filter='RandomKills.*'
