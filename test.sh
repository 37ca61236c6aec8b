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
cd "$build"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
