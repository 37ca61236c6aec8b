#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and runs it from assets/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVORREL_TESTS=OFF -DVORREL_BENCH=OFF >/dev/null
cmake --build build/release --target kethra -j "$(nproc)"
cd assets
exec ../build/release/kethra "$@"
