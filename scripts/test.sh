#!/usr/bin/env bash
# Installs what the project needs, builds it with sanitizers and runs every check:
# the unit and end-to-end tests (window tests under Xvfb), the content validator, the formatting
# gate, a windowed run under Xvfb, and the Release build with a smoke run of each benchmark. The
# include layering of game/ and the engine libraries' declared dependencies are checked before
# anything is built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

# CI treats warnings as errors; a developer's run shares the same sanitizers.
preset=debug
[ "${CI:-}" = "true" ] && preset=ci
jobs="$(nproc)"

echo "== layering of game/ and the engine's library dependencies"
python3 scripts/check_layers.py
python3 scripts/check_engine_deps.py

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror

tools="build/$preset/apps/timbercrew-tools/timbercrew-tools"
if "$tools" --help | grep -q '^  validate'; then
  echo "== content"
  "$tools" validate
fi

echo "== headless start-up"
profile="$(mktemp -d)"
"build/$preset/apps/timbercrew/timbercrew" --headless --frames 120 --profile "$profile"
rm -rf "$profile"

if [ -x scripts/ci-windowed.sh ]; then
  echo "== windowed run under Xvfb"
  bash scripts/ci-windowed.sh "build/$preset"
fi

echo "== tests (window tests draw on an Xvfb display)"
xvfb-run -a -s "-screen 0 720x1280x24" ctest --preset "$preset" -j "$jobs"

echo "== release build and benchmark smoke runs"
bash scripts/ci-release.sh "$([ "${CI:-}" = "true" ] && echo ci-release || echo release)"
