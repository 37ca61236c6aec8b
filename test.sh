#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; window and GL tests run on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/sanitize
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVORREL_SANITIZE=ON -DVORREL_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi

# One virtual display for the tests that do not start their own. Xvfb picks a free display
# number itself and writes it once it accepts connections, so runs side by side never race
# for a number (as xvfb-run -a can) and nothing waits on the clock.
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$ready"' EXIT
read -r number <"$ready" || true
if [ -z "${number:-}" ]; then
  echo "test.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$number"

cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
