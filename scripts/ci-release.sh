#!/usr/bin/env bash
# Builds the Release preset and runs every benchmark program once, briefly, so they keep building
# and running. Nothing is timed or compared here: benchmark figures come from dedicated runs.
#
#   scripts/ci-release.sh [PRESET]     (default ci-release: Release with warnings as errors)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
preset="${1:-ci-release}"

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"

# Some benchmarks open a window; all of them run under one Xvfb server.
mapfile -t benches < <(find "build/$preset/bench" -type f -name 'tc_*_bench' -perm -u+x | sort)
((${#benches[@]})) || { echo "ci-release: no benchmark programs under build/$preset/bench" >&2; exit 1; }
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
status=0
for bench in "${benches[@]}"; do
  echo "ci-release: smoke run of $(basename "$bench")"
  # The shortest run each benchmark allows (those with fixed iterations keep them).
  if ! (cd "$profile" && TC_NO_LOG_FILE=1 timeout 600 xvfb-run -a -s "-screen 0 720x1280x24" \
      "$root/$bench" --benchmark_min_time=0.001 --benchmark_repetitions=1 \
      --benchmark_out="$profile/bench.json" --benchmark_out_format=json >"$profile/bench.log" 2>&1); then
    echo "ci-release: $(basename "$bench") failed (log below)" >&2
    tail -n 30 "$profile/bench.log" >&2
    status=1
  else
    ran=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["benchmarks"]))' "$profile/bench.json")
    echo "ci-release: $ran benchmarks ran"
  fi
done
exit $status
